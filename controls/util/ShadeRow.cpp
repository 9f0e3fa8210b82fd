#include "controls/util/ShadeRow.h"

#include "controls/util/ZelAssert.h"

#include <cstddef>

namespace tarnelo {

void CheckShade(int shade) {
    if (shade < 0 || shade > 2) {
        // The unit and line that callers have always seen in this message.
        AssertionFailure("ZelGraphics", 75);
    }
}

void ShadeRow(std::span<std::uint32_t> back, std::span<const std::uint32_t> front, int shade) {
    CheckShade(shade);
    for (std::size_t i = 0; i < back.size(); ++i) {
        back[i] = ShadePixel(back[i], front[i], shade);
    }
}

} // namespace tarnelo
