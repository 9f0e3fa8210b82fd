#include "ipconfig/ProfileLines.h"
#include "text/StoredText.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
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

// Whole saves into stored files whose line ends or length once made the save read back other than as left.
TEST(WriteKeysIntoLinesTest, ASaveIntoAStoredFileReadsBackAsTheUserLeftIt) {
    const std::vector<std::pair<std::string, std::string>> keys = {{"UseDHCP", "0"}, {"IPAddress", "10.0.0.9"}};
    const auto utf16 = [](std::u16string_view text) { return StoredText::Bytes(text, false); };
    const struct {
        const char* what;
        std::string bytes;
        std::string saved;
    } cases[] = {
        {"lines ending in CR alone and in LF around a repeated key: the blank line stays",
         "[Office]\r\nUseDHCP=1\r\n; note\rUseDHCP=1\n\nNote=keep\r\n",
         "[Office]\r\nUseDHCP=0\r\n; note\r\r\nNote=keep\r\nIPAddress=10.0.0.9\r\n"},
        {"UTF-16 of odd length, the stray byte after a last line without its end: the keys stay whole units",
         "\xFF\xFE" + utf16(u"[Office]\r\nUseDHCP=1") + "Z",
         "\xFF\xFE" + utf16(u"[Office]\r\nUseDHCP=0\r\nIPAddress=10.0.0.9\r\n") + "Z"},
        {"UTF-16 of odd length, the stray byte after the last line end", "\xFF\xFE" + utf16(u"[Home]\r\n") + "Z",
         "\xFF\xFE" + utf16(u"[Home]\r\n[Office]\r\nUseDHCP=0\r\nIPAddress=10.0.0.9\r\n") + "Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StoredText text(c.bytes);
        const bool wide = text.TextEncoding() != StoredText::Encoding::Ansi;
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < text.LineCount(); ++i) {
            const std::string_view line = text.LineBytes(i);
            const std::u16string units = StoredText::Units(line, false);
            lines.push_back(wide ? std::string(units.begin(), units.end()) : std::string(line));
        }
        // The test's texts are ASCII: a byte is a code unit.
        const auto encode = [&](const std::string& utf8) {
            return wide ? utf16(std::u16string(utf8.begin(), utf8.end())) : utf8;
        };
        EXPECT_EQ(text.Rewritten(WriteKeysIntoLines(lines, "Office", keys), encode), c.saved);
    }
}

} // namespace
} // namespace tarnelo
