#include "ipconfig/ProfileLines.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace tarnelo {
namespace {

// The rewritten file as text: a kept line shows as "=<its text>", so the test sees which lines were kept.
std::vector<std::string> Applied(const std::vector<std::string>& lines, const std::vector<LineEdit>& edits) {
    std::vector<std::string> out;
    for (const LineEdit& edit : edits) {
        out.push_back(edit.index() == 0 ? "=" + lines.at(std::get<0>(edit)) : std::get<1>(edit));
    }
    return out;
}

TEST(WriteKeysIntoLinesTest, ReplacesOurKeysAndKeepsEveryOtherLineInPlace) {
    const std::vector<std::pair<std::string, std::string>> keys = {{"UseDHCP", "0"}, {"IPAddress", "10.0.0.9"}};
    const struct {
        const char* what;
        std::vector<std::string> lines;
        std::vector<std::string> expected;
    } cases[] = {
        {"a new file", {}, {"[Office]", "UseDHCP=0", "IPAddress=10.0.0.9"}},
        {"comments, blank lines and other keys of the section stay where they are",
         {"[office]", "; 사무실 설정", "ipaddress = old", "", "Note=keep", "usedhcp=1", "", "[Home]", "UseDHCP=1"},
         {"=[office]", "=; 사무실 설정", "IPAddress=10.0.0.9", "=", "=Note=keep", "UseDHCP=0", "=", "=[Home]",
          "=UseDHCP=1"}},
        {"a missing key follows the last non-blank line, before the blank lines that end the section",
         {"[Office]", "UseDHCP=1", "; last words", "", "", "[Home]"},
         {"=[Office]", "UseDHCP=0", "=; last words", "IPAddress=10.0.0.9", "=", "=", "=[Home]"}},
        {"a commented-out key is a comment",
         {"[Office]", ";IPAddress=1.1.1.1"},
         {"=[Office]", "=;IPAddress=1.1.1.1", "UseDHCP=0", "IPAddress=10.0.0.9"}},
        {"a repeated key goes, since only the first is read",
         {"[Office]", "UseDHCP=1", "IPAddress=a", "UseDHCP=1"},
         {"=[Office]", "UseDHCP=0", "IPAddress=10.0.0.9"}},
        {"blanks around the section name, and a second section of the same name is left alone",
         {" [ Office ] ", "UseDHCP=1", "[OFFICE]", "UseDHCP=1"},
         {"= [ Office ] ", "UseDHCP=0", "IPAddress=10.0.0.9", "=[OFFICE]", "=UseDHCP=1"}},
        {"another profile's comment and lines before the first section stay",
         {"; file comment", "[Home]", "; 집", "UseDHCP=1"},
         {"=; file comment", "=[Home]", "=; 집", "=UseDHCP=1", "[Office]", "UseDHCP=0", "IPAddress=10.0.0.9"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Applied(c.lines, WriteKeysIntoLines(c.lines, "Office", keys)), c.expected) << c.what;
    }
}

} // namespace
} // namespace tarnelo
