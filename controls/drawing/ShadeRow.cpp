#include "controls/drawing/ShadeRow.h"

#include "controls/util/ZelAssert.h"

#include <cstddef>

namespace tarnelo {

void CheckShade(int shade) {
    if (shade < 0 || shade > 2) {
        // The unit and line that callers have always seen in this message.
        AssertionFailure("ZelGraphics", 75);
    }
}

namespace {

// The same as ShadePixel for every pixel, written without branches or look-ups and with the shade fixed, so that
// the divisor is a constant and the compiler can work on several pixels at once.
template <int Shade> void ShadeRowWith(std::span<std::uint32_t> back, std::span<const std::uint32_t> front) {
    constexpr std::uint32_t divisor = kShadeDivisors[Shade];
    constexpr std::uint32_t base = kShadeBases[Shade];
    std::uint32_t* b = back.data();
    const std::uint32_t* f = front.data();
    const std::size_t n = back.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t bp = b[i];
        const std::uint32_t fp = f[i];
        const std::uint32_t luma = (76 * ((fp >> 16) & 0xFF) + 150 * ((fp >> 8) & 0xFF) + 29 * (fp & 0xFF)) >> 8;
        const std::uint32_t k = luma / divisor + base;
        const std::uint32_t shaded =
            (((bp & 0xFF) * k) >> 8) | ((((bp >> 8) & 0xFF) * k) >> 8) << 8 | ((((bp >> 16) & 0xFF) * k) >> 8) << 16;
        const std::uint32_t covered = 0u - static_cast<std::uint32_t>(((bp ^ fp) & kColorBits) != 0);
        b[i] = (shaded & covered) | (bp & ~covered);
    }
}

} // namespace

void ShadeRow(std::span<std::uint32_t> back, std::span<const std::uint32_t> front, int shade) {
    CheckShade(shade);
    switch (shade) {
    case 0:
        ShadeRowWith<0>(back, front);
        break;
    case 1:
        ShadeRowWith<1>(back, front);
        break;
    default:
        ShadeRowWith<2>(back, front);
        break;
    }
}

} // namespace tarnelo
