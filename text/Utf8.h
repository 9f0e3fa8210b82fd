#pragma once

// Walking UTF-8 text one code point at a time. Text from the window is valid UTF-8; text from a file may not be,
// so every step says whether what it read was a well-formed sequence.

#include <cstddef>
#include <string_view>

namespace tarnelo::utf8 {

struct CodePoint {
    char32_t value = 0;     // the byte itself when the sequence is not valid
    std::size_t length = 1; // bytes taken; 1 for a byte that starts no valid sequence
    bool valid = true;
};

// The code point that starts at `at` (< text.size()). A stray, overlong, surrogate or cut sequence is taken as
// its first byte alone, marked not valid.
CodePoint DecodeAt(std::string_view text, std::size_t at) noexcept;

// Where the code point that holds byte `at` starts: `at` stepped back over continuation bytes.
std::size_t StartOfCodePointAt(std::string_view text, std::size_t at) noexcept;

// Whether the bytes are well-formed UTF-8 throughout.
bool IsValid(std::string_view text) noexcept;

} // namespace tarnelo::utf8
