// Any bytes cut into lines: the lines and their ends cover the file, no line holds a line end, and keeping every
// line in its place gives the same bytes back.
#include "fuzz/FuzzCheck.h"
#include "text/StoredText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tarnelo::StoredText;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const StoredText text(bytes);
    const bool wide = text.TextEncoding() != StoredText::Encoding::Ansi;
    const bool bigEndian = text.TextEncoding() == StoredText::Encoding::Utf16BE;
    std::vector<tarnelo::LineEdit> kept;
    for (std::size_t line = 0; line < text.LineCount(); ++line) {
        const std::string_view lineBytes = text.LineBytes(line);
        if (wide) {
            const std::u16string units = StoredText::Units(lineBytes, bigEndian);
            FUZZ_CHECK(units.find_first_of(u"\r\n") == std::u16string::npos);
            FUZZ_CHECK(StoredText::Bytes(units, bigEndian) == lineBytes.substr(0, units.size() * 2));
        } else {
            FUZZ_CHECK(lineBytes.find_first_of("\r\n") == std::string_view::npos);
        }
        kept.emplace_back(line);
    }
    const auto never = [](const std::string&) -> std::string {
        FUZZ_CHECK(!"a kept line needs no new bytes");
        return {};
    };
    FUZZ_CHECK(text.Rewritten(kept, never) == bytes);
    return 0;
}
