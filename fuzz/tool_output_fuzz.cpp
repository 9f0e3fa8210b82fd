// Whatever a tool prints comes out as UTF-8 without a zero character.
#include "fuzz/FuzzCheck.h"
#include "text/ToolOutput.h"
#include "text/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// A stand-in for the console's code page: bytes below 0x80 as they are, any other as U+FFFD.
std::string AsciiOrReplacement(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        text += (static_cast<unsigned char>(c) < 0x80) ? std::string(1, c) : std::string("\xEF\xBF\xBD");
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = tarnelo::DecodeToolOutput(bytes, AsciiOrReplacement);
    FUZZ_CHECK(text.find('\0') == std::string::npos);
    FUZZ_CHECK(tarnelo::utf8::IsValid(text));
    const std::string utf16 = tarnelo::Utf16LeToUtf8(bytes);
    FUZZ_CHECK(tarnelo::utf8::IsValid(utf16));
    return 0;
}
