#include "ipconfig/ProfileFileFormat.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnelo {
namespace {

TEST(Utf8Test, DecodesWellFormedSequencesAndTakesAnythingElseAsOneByte) {
    const struct {
        std::string text;
        char32_t value;
        std::size_t length;
        bool valid;
    } cases[] = {
        {"A", U'A', 1, true},
        {"\xC2\xA0", 0xA0, 2, true},
        {"사", U'사', 3, true},
        {"\xF0\x9F\x98\x80", 0x1F600, 4, true},
        {"\x80", 0x80, 1, false},             // a continuation byte alone
        {"\xC0\x80", 0xC0, 1, false},         // overlong NUL
        {"\xE0\x80\xAF", 0xE0, 1, false},     // overlong "/"
        {"\xED\xA0\x80", 0xED, 1, false},     // a surrogate
        {"\xF4\x90\x80\x80", 0xF4, 1, false}, // beyond U+10FFFF
        {"\xEC\x82", 0xEC, 1, false},         // cut short
        {"\xEC\x41\x41", 0xEC, 1, false},     // not continued
        {"\xB0\xA1", 0xB0, 1, false},         // "가" in code page 949
    };
    for (const auto& c : cases) {
        const utf8::CodePoint point = utf8::DecodeAt(c.text, 0);
        EXPECT_EQ(point.value, c.value) << c.text;
        EXPECT_EQ(point.length, c.length) << c.text;
        EXPECT_EQ(point.valid, c.valid) << c.text;
    }
}

TEST(Utf8Test, FindsTheStartOfTheCodePointThatHoldsAByte) {
    const std::string text = "a사\xF0\x9F\x98\x80\x80";
    const std::size_t expected[] = {0, 1, 1, 1, 4, 4, 4, 4, 8};
    for (std::size_t at = 0; at < text.size(); ++at) {
        EXPECT_EQ(utf8::StartOfCodePointAt(text, at), expected[at]) << at;
    }
}

TEST(ProfileFileFormatTest, OnlyUtf8WithSomethingBeyondAsciiIsRefused) {
    const struct {
        const char* what;
        std::string bytes;
        ProfileFileFormat expected;
    } cases[] = {
        {"empty", "", ProfileFileFormat::Usable},
        {"ASCII only", "[Office]\r\nUseDHCP=0\r\n", ProfileFileFormat::Usable},
        {"byte-order mark, ASCII after it", "\xEF\xBB\xBF[Office]\r\n", ProfileFileFormat::Utf8},
        {"Korean in UTF-8", "[사무실]\r\nUseDHCP=0\r\n", ProfileFileFormat::Utf8},
        {"Korean in code page 949", "[\xBB\xE7\xB9\xAB\xBD\xC7]\r\nUseDHCP=0\r\n", ProfileFileFormat::Usable},
        {"UTF-16 LE with its mark", std::string("\xFF\xFE[\0O\0]\0", 8), ProfileFileFormat::Usable},
        {"UTF-8 cut in the middle of a character", "[사무\xEC\x8B]", ProfileFileFormat::Usable},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatOfProfileFile(c.bytes), c.expected) << c.what;
    }
}

} // namespace
} // namespace tarnelo
