// Unpacking any bytes as a packed picture, and reading any bytes (and what unpacked) as a bitmap: no crash, an
// unpacked picture is as long as its first four bytes say, and a bitmap's rows lie within its bytes.
#include "controls/drawing/PackedPicture.h"
#include "fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

void CheckLayout(std::span<const std::uint8_t> dib) {
    const auto layout = tarnelo::ReadDibLayout(dib);
    if (!layout) {
        return;
    }
    FUZZ_CHECK(layout->width > 0 && layout->height > 0);
    FUZZ_CHECK(layout->bitCount == 8 || layout->bitCount == 24);
    const std::size_t stride = (static_cast<std::size_t>(layout->width) * layout->bitCount / 8 + 3) & ~std::size_t{3};
    FUZZ_CHECK(layout->bitsOffset + stride * static_cast<std::size_t>(layout->height) <= dib.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    CheckLayout(bytes);
    const auto unpacked = tarnelo::UnpackPicture(bytes);
    if (unpacked) {
        FUZZ_CHECK(size >= 4);
        FUZZ_CHECK(unpacked->size() == (data[0] | data[1] << 8 | data[2] << 16 | std::size_t{data[3]} << 24));
        CheckLayout(*unpacked);
    }
    return 0;
}
