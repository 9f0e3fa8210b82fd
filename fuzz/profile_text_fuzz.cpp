// Reading any profile file's text at once: the names it lists and the values it finds for them are those a plain
// reading finds, line by line from the top for every question, as the system's functions answer each call; no name
// is empty or holds a zero character, and no value holds a line end.
#include "fuzz/FuzzCheck.h"
#include "ipconfig/ProfileText.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::array<std::string_view, 7> kKeys = {"UseDHCP",    "IPAddress",    "SubnetMask", "Gateway",
                                                   "PrimaryDNS", "SecondaryDNS", "; comment"};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '\x1A';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view Cut(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

bool Same(std::string_view a, std::string_view b) {
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return fold(x) == fold(y); });
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at == text.size() || text[at] == '\r' || text[at] == '\n') {
            lines.push_back(Trim(text.substr(begin, at - begin)));
            begin = at + 1;
        }
    }
    return lines;
}

// The section a line opens, or nothing.
std::optional<std::string_view> SectionOf(std::string_view line) {
    if (line.empty() || line.front() != '[' || line.find(']') == std::string_view::npos) {
        return std::nullopt;
    }
    return Trim(line.substr(1, line.rfind(']') - 1));
}

std::vector<std::string> PlainNames(std::string_view text) {
    std::vector<std::string> names;
    for (const std::string_view line : Lines(text)) {
        if (const auto section = SectionOf(line); section && !Cut(*section).empty()) {
            names.emplace_back(Cut(*section));
        }
    }
    return names;
}

std::string PlainValue(std::string_view text, std::string_view section, std::string_view key) {
    section = Trim(section);
    bool inSection = section.empty(); // the lines before the first section answer to an empty name
    bool seen = inSection;
    for (const std::string_view line : Lines(text)) {
        if (line.empty()) {
            continue;
        }
        if (const auto name = SectionOf(line)) {
            if (seen) {
                return {}; // the first section of the name did not have the key
            }
            inSection = seen = Same(Cut(*name), section);
            continue;
        }
        if (!inSection) {
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!Same(Cut(Trim(line.substr(0, equals))), key)) {
            continue;
        }
        std::string_view value =
            equals == std::string_view::npos ? std::string_view() : Cut(Trim(line.substr(equals + 1)));
        if (value.size() > 1 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0]) {
            value = value.substr(1, value.size() - 2);
        }
        return std::string(value);
    }
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const tarnelo::ProfileText read(text);
    const std::vector<std::string> names = read.SectionNames();
    FUZZ_CHECK(names == PlainNames(text));
    for (const std::string& name : names) {
        FUZZ_CHECK(!name.empty() && name.find('\0') == std::string::npos);
        for (const std::string_view key : kKeys) {
            const std::string value = read.Value(name, key);
            FUZZ_CHECK(value == PlainValue(text, name, key));
            FUZZ_CHECK(value.find_first_of("\r\n") == std::string::npos);
        }
    }
    return 0;
}
