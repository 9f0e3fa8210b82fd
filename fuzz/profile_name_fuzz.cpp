// A name the rules let through is a section that a later save finds again: its keys are replaced in place, not
// added as a second section.
#include "fuzz/FuzzCheck.h"
#include "ipconfig/ProfileLines.h"
#include "ipconfig/ProfileName.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarnelo;
    const std::string name(reinterpret_cast<const char*>(data), size);
    const auto problem = FindProfileNameProblem(name);
    FUZZ_CHECK(!ProfileNameMessage(problem.value_or(ProfileNameProblem::Nul)).empty());
    if (problem || name.empty()) {
        return 0;
    }
    FUZZ_CHECK(name.find_first_of(std::string_view("\r\n\0]", 4)) == std::string::npos);
    const std::vector<std::pair<std::string, std::string>> first = {{"UseDHCP", "0"}, {"IPAddress", "10.0.0.1"}};
    const std::vector<std::pair<std::string, std::string>> second = {{"UseDHCP", "1"}, {"IPAddress", "10.0.0.2"}};
    std::vector<std::string> lines;
    for (const LineEdit& edit : WriteKeysIntoLines({}, name, first)) {
        lines.push_back(std::get<std::string>(edit));
    }
    FUZZ_CHECK(lines.size() == 3 && lines[0] == "[" + name + "]");
    const std::vector<LineEdit> again = WriteKeysIntoLines(lines, name, second);
    FUZZ_CHECK(again.size() == 3);
    FUZZ_CHECK(std::get<std::size_t>(again[0]) == 0);
    FUZZ_CHECK(std::get<std::string>(again[1]) == "UseDHCP=1");
    FUZZ_CHECK(std::get<std::string>(again[2]) == "IPAddress=10.0.0.2");
    return 0;
}
