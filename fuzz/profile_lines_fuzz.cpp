// A save into any profile file, ANSI or UTF-16 in either byte order: read back as the system reads it, the
// profile holds the six values just written, and every other line is still there with its bytes, in its order.
#include "fuzz/FuzzCheck.h"
#include "ipconfig/ProfileLines.h"
#include "text/StoredText.h"
#include "text/ToolOutput.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using tarnelo::StoredText;

const std::vector<std::pair<std::string, std::string>> kKeys = {
    {"UseDHCP", "0"},           {"IPAddress", "192.168.0.10"},  {"SubnetMask", "255.255.255.0"},
    {"Gateway", "192.168.0.1"}, {"PrimaryDNS", "168.126.63.1"}, {"SecondaryDNS", ""}};
constexpr std::array<std::string_view, 3> kSections = {"P", "Office", "p"};

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view()
                                           : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return fold(x) == fold(y); });
}

// One line of a file as the system's profile functions see it.
struct Line {
    std::string text;  // UTF-8
    std::string bytes; // as stored, without the line end
    bool inSection = false;
    std::optional<std::string> key; // in the section: the key it names
};

// The file's whole code units as lines (a stray byte after them is no character), each marked by whether it lies
// in the first section of that name.
std::vector<Line> Read(std::string_view bytes, std::string_view section) {
    const StoredText probe{std::string(bytes)};
    const std::size_t unit = probe.TextEncoding() == StoredText::Encoding::Ansi ? 1 : 2;
    const StoredText text{std::string(bytes.substr(0, bytes.size() - bytes.size() % unit))};
    std::vector<Line> lines;
    bool inSection = false;
    bool found = false;
    for (std::size_t i = 0; i < text.LineCount(); ++i) {
        Line line;
        line.bytes = std::string(text.LineBytes(i));
        line.text = line.bytes;
        if (text.TextEncoding() == StoredText::Encoding::Utf16BE) {
            line.text = StoredText::Bytes(StoredText::Units(line.bytes, true), false);
        }
        if (unit == 2) {
            line.text = tarnelo::Utf16LeToUtf8(line.text);
        }
        const std::string_view trimmed = Trim(line.text);
        if (trimmed.starts_with('[')) {
            const std::string_view name = Trim(trimmed.substr(1, trimmed.rfind(']') - 1));
            inSection = !found && SameName(name, section);
            found = found || inSection;
        } else if (inSection) {
            line.inSection = true;
            const std::string_view key = Trim(trimmed.substr(0, trimmed.find('=')));
            if (!key.empty() && key.front() != ';') {
                line.key = std::string(key);
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

bool IsOurs(const Line& line) {
    return line.key &&
           std::any_of(kKeys.begin(), kKeys.end(), [&](const auto& entry) { return SameName(*line.key, entry.first); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view section = kSections[data[0] % kSections.size()];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const StoredText text(bytes);
    const bool wide = text.TextEncoding() != StoredText::Encoding::Ansi;
    const bool bigEndian = text.TextEncoding() == StoredText::Encoding::Utf16BE;
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < text.LineCount(); ++i) {
        const std::string_view line = text.LineBytes(i);
        lines.push_back(!wide ? std::string(line)
                              : tarnelo::Utf16LeToUtf8(StoredText::Bytes(StoredText::Units(line, bigEndian), false)));
    }
    // Our keys and values are ASCII, so widening byte by byte is exact.
    const auto encode = [&](const std::string& utf8) {
        return !wide ? utf8 : StoredText::Bytes(std::u16string(utf8.begin(), utf8.end()), bigEndian);
    };
    const std::string saved = text.Rewritten(tarnelo::WriteKeysIntoLines(lines, section, kKeys), encode);

    FUZZ_CHECK(StoredText(saved).TextEncoding() == text.TextEncoding());
    if (wide && bytes.size() % 2 != 0) {
        FUZZ_CHECK(saved.size() % 2 != 0 && saved.back() == bytes.back()); // the stray byte stays last
    }
    const std::vector<Line> before = Read(bytes, section);
    const std::vector<Line> after = Read(saved, section);
    for (const auto& entry : kKeys) {
        const auto first = std::find_if(after.begin(), after.end(), [&](const Line& line) {
            return line.inSection && line.key && SameName(*line.key, entry.first);
        });
        FUZZ_CHECK(first != after.end());
        const std::string_view stored = first->text;
        FUZZ_CHECK(Trim(stored.substr(stored.find('=') + 1)) == entry.second);
    }
    // Every other line, by its bytes; a section line added for the profile is new.
    std::vector<std::string> keptBefore;
    std::vector<std::string> keptAfter;
    for (const Line& line : before) {
        if (!IsOurs(line)) {
            keptBefore.push_back(line.bytes);
        }
    }
    const bool added = std::none_of(before.begin(), before.end(), [&](const Line& line) {
        const std::string_view trimmed = Trim(line.text);
        return trimmed.starts_with('[') && SameName(Trim(trimmed.substr(1, trimmed.rfind(']') - 1)), section);
    });
    for (const Line& line : after) {
        if (!IsOurs(line)) {
            keptAfter.push_back(line.bytes);
        }
    }
    if (added) {
        const auto header = std::find(keptAfter.rbegin(), keptAfter.rend(), encode("[" + std::string(section) + "]"));
        FUZZ_CHECK(header != keptAfter.rend());
        keptAfter.erase(std::next(header).base());
    }
    FUZZ_CHECK(keptAfter == keptBefore);
    return 0;
}
