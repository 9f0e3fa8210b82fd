#pragma once

// What a console tool printed, as text. Tools write the console's OEM code page into a pipe, but some write UTF-16
// LE, with or without a byte-order mark; read as a code page, its zero bytes would cut the text wherever it is shown.

#include <string>
#include <string_view>

namespace tarnelo {

// True for UTF-16 LE: the bytes begin with its byte-order mark, or they hold zero bytes and more of them at odd
// offsets than at even ones (the high bytes of the Latin letters, digits, blanks and line breaks of a message; a
// Hangul syllable has none, U+AC00 one at an even offset); a zero as the last byte is not counted. Text in a code
// page holds no zero bytes, but for a stray one.
bool IsUtf16Output(std::string_view bytes);

// UTF-16 LE bytes, a leading byte-order mark dropped, as UTF-8. An unpaired surrogate and an odd last byte become
// U+FFFD.
std::string Utf16LeToUtf8(std::string_view bytes);

// The output as UTF-8 without zero characters: UTF-16 decoded as such, anything else by decodeCodePage (the
// console's code page) once its zero bytes are dropped.
std::string DecodeToolOutput(std::string_view bytes, std::string (*decodeCodePage)(std::string_view));

} // namespace tarnelo
