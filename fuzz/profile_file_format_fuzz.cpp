// The format check takes any bytes; a file the system can read as ANSI or UTF-16 is never refused as UTF-8.
#include "fuzz/FuzzCheck.h"
#include "ipconfig/ProfileFileFormat.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tarnelo::ProfileFileFormat;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ProfileFileFormat format = tarnelo::FormatOfProfileFile(bytes);
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    if (ascii || bytes.starts_with("\xFF\xFE")) {
        FUZZ_CHECK(format == ProfileFileFormat::Usable);
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        FUZZ_CHECK(format == ProfileFileFormat::Utf8);
    }
    return 0;
}
