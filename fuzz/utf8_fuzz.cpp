// Walking any bytes as UTF-8: every step moves on, a valid step re-encodes to its own bytes, and stepping back
// from any byte of a code point lands on its start.
#include "fuzz/FuzzCheck.h"
#include "text/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

std::string Encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarnelo::utf8;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bool allValid = true;
    for (std::size_t at = 0; at < text.size();) {
        const CodePoint point = DecodeAt(text, at);
        FUZZ_CHECK(point.length >= 1 && point.length <= 4 && at + point.length <= text.size());
        if (point.valid) {
            FUZZ_CHECK(Encode(point.value) == text.substr(at, point.length));
            for (std::size_t inside = at; inside < at + point.length; ++inside) {
                FUZZ_CHECK(StartOfCodePointAt(text, inside) == at);
            }
        } else {
            FUZZ_CHECK(point.length == 1);
            allValid = false;
        }
        at += point.length;
    }
    FUZZ_CHECK(IsValid(text) == allValid);
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t start = StartOfCodePointAt(text, at);
        FUZZ_CHECK(start <= at && at - start <= 3);
    }
    return 0;
}
