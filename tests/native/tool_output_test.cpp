#include "text/ToolOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tarnelo {
namespace {

using namespace std::string_literals;

// Brackets what went the code page's way, so that each case shows which way its bytes took.
std::string BracketCodePage(std::string_view bytes) {
    std::string text(1, '[');
    text += bytes;
    text += ']';
    return text;
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string expected;
};

const DecodeCase kDecodeCases[] = {
    {"Empty", "", ""},
    {"CodePageAscii", "Ok.\r\n", "[Ok.\r\n]"},
    // CP949 bytes of Korean: no zero byte anywhere.
    {"CodePageKorean", "\xBF\xE4\xC3\xBB\r\n", "[\xBF\xE4\xC3\xBB\r\n]"},
    {"CodePageStrayZerosDropped", "O\0\0k.\r\n"s, "[Ok.\r\n]"},
    // A C string's end written with the text, at an odd offset.
    {"CodePageClosingZeroDropped", "Done.\r\n\0"s, "[Done.\r\n]"},
    {"Utf16WithByteOrderMark", "\xFF\xFEO\0k\0.\0\r\0\n\0"s, "Ok.\r\n"},
    {"Utf16WithoutByteOrderMark", "O\0k\0.\0\r\0\n\0"s, "Ok.\r\n"},
    {"Utf16ByteOrderMarkAlone", "\xFF\xFE", ""},
    // "가나다 1\r\n": 가 (U+AC00) puts a zero at an even offset, the blank, digit and line break four at odd ones.
    {"Utf16HangulWithoutByteOrderMark",
     "\x00\xAC\x98\xB0\xE4\xB2 \0"
     "1\0\r\0\n\0"s,
     "\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4 1\r\n"},
    {"Utf16HangulOnlyWithByteOrderMark", "\xFF\xFE\x94\xC6\xAD\xCC"s, "\xEC\x9A\x94\xEC\xB2\xAD"},
    {"Utf16SurrogatePair", "\xFF\xFE\x3D\xD8\x00\xDE!\0"s, "\xF0\x9F\x98\x80!"},
    {"Utf16UnpairedSurrogates",
     "\xFF\xFE\x3D\xD8"
     "a\0\x00\xDE"s,
     "\xEF\xBF\xBD"
     "a\xEF\xBF\xBD"},
    {"Utf16OddLastByte",
     "\xFF\xFE"
     "a\0b"s,
     "a\xEF\xBF\xBD"},
    {"Utf16ZeroCharactersDropped",
     "\xFF\xFE"
     "a\0\0\0b\0"s,
     "ab"},
};

class DecodeToolOutputTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeToolOutputTest, DecodesByTheFormTheToolWrote) {
    const DecodeCase& c = GetParam();
    const std::string text = DecodeToolOutput(c.bytes, BracketCodePage);
    EXPECT_EQ(text, c.expected);
    EXPECT_EQ(text.find('\0'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(ToolOutput, DecodeToolOutputTest, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarnelo
