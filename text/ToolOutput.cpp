/*
 * Turns a console tool's raw output into UTF-8 text that holds no zero characters.
 * DecodeToolOutput first asks IsUtf16Output whether the bytes look like UTF-16 LE. If they do,
 * Utf16LeToUtf8 decodes them, joining surrogate pairs and replacing whatever cannot be decoded;
 * otherwise the zero bytes are dropped and the caller's decodeCodePage handles the rest. Either
 * way, zeros are stripped once more from the result.
 */
#include "text/ToolOutput.h"

#include <algorithm>
#include <cstddef>

namespace tarnelo {

namespace {

constexpr std::string_view kByteOrderMark = "\xFF\xFE";
constexpr char32_t kReplacement = 0xFFFD;

// Picks one to four bytes by the size of c, e.g. U+00E9 gives 0xC0|3 = 0xC3 and then 0x80|0x29 =
// 0xA9; callers pass no value above U+10FFFF.
void AppendUtf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsHighSurrogate(char32_t c) {
    return c >= 0xD800 && c < 0xDC00;
}

bool IsLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c < 0xE000;
}

} // namespace

bool IsUtf16Output(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) {
        return true;
    }
    std::size_t odd = 0;
    std::size_t even = 0;
    // The last byte is left out: a zero there may be a C string's end written with the text, and a UTF-16 text
    // longer than one character holds other zeros.
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == '\0') {
            // "AB" as 41 00 42 00 is checked up to index 2, so the zero at index 1 counts as odd:
            // odd 1, even 0, and the bytes are taken as UTF-16.
            ++(i % 2 != 0 ? odd : even);
        }
    }
    return odd > even;
}

std::string Utf16LeToUtf8(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    const std::size_t count = bytes.size() / 2;
    const auto unit = [bytes](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    };
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < count; ++i) {
        char32_t c = unit(i);
        if (IsHighSurrogate(c) && i + 1 < count && IsLowSurrogate(unit(i + 1))) {
            // A high surrogate followed by a low one forms one code point, e.g. D83D DE00 gives
            // 0x10000 + 0xF400 + 0x200 = U+1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            c = kReplacement;
        }
        AppendUtf8(text, c);
    }
    // A trailing odd byte is half a code unit, so it decodes to one replacement character instead
    // of being lost silently.
    if (bytes.size() % 2 != 0) {
        AppendUtf8(text, kReplacement);
    }
    return text;
}

std::string DecodeToolOutput(std::string_view bytes, std::string (*decodeCodePage)(std::string_view)) {
    if (bytes.empty()) {
        return {};
    }
    std::string text;
    if (IsUtf16Output(bytes)) {
        text = Utf16LeToUtf8(bytes);
    } else {
        std::string kept(bytes);
        // The zero bytes are dropped before decoding, so decodeCodePage never receives a zero.
        kept.erase(std::ranges::remove(kept, '\0').begin(), kept.end());
        text = decodeCodePage(kept);
    }
    // Whatever shows the text takes a zero as its end.
    text.erase(std::ranges::remove(text, '\0').begin(), text.end());
    return text;
}

} // namespace tarnelo
