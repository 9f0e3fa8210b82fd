/*
 * Decodes UTF-8 one code point at a time without assuming the input is well formed. DecodeAt
 * checks the lead byte range, the length still available, the continuation bytes, overlong forms,
 * surrogates and the U+10FFFF limit, and it reports any failure as an invalid one-byte step.
 * StartOfCodePointAt and IsValid are both built on DecodeAt, so all three share the same rule for
 * what counts as well formed.
 */
#include "text/Utf8.h"

#include <cstdint>

namespace tarnelo::utf8 {

namespace {

bool IsContinuation(std::uint8_t byte) noexcept {
    return (byte & 0xC0U) == 0x80U;
}

} // namespace

CodePoint DecodeAt(std::string_view text, std::size_t at) noexcept {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    const CodePoint stray{lead, 1, false};
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0; // below it the sequence is overlong
    // C0, C1 and leads above F4 fall to stray, since they can only begin overlong or out-of-range
    // sequences.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1FU;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0FU;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07U;
        smallest = 0x10000;
    } else {
        return stray;
    }
    // The precondition at < text.size() keeps this subtraction from wrapping around.
    if (text.size() - at < length) {
        return stray;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(byte(at + i))) {
            return stray;
        }
        value = (value << 6U) | (byte(at + i) & 0x3FU);
    }
    // E0 80 80 decodes to 0, which is below 0x800, so it is overlong and rejected.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return stray;
    }
    return {value, length, true};
}

std::size_t StartOfCodePointAt(std::string_view text, std::size_t at) noexcept {
    // A code point is at most four bytes long: look back no further than three continuation bytes.
    std::size_t start = at;
    while (start > 0 && at - start < 3 && IsContinuation(static_cast<std::uint8_t>(text[start]))) {
        --start;
    }
    // The stepped-back start counts only if the sequence there reaches past at; e.g. for C3 A9
    // with at 1 the length 2 exceeds 1, so the result is 0, while a stray continuation byte starts
    // at itself.
    return DecodeAt(text, start).length > at - start ? start : at;
}

bool IsValid(std::string_view text) noexcept {
    for (std::size_t at = 0; at < text.size();) {
        const CodePoint point = DecodeAt(text, at);
        if (!point.valid) {
            return false;
        }
        at += point.length;
    }
    return true;
}

} // namespace tarnelo::utf8
