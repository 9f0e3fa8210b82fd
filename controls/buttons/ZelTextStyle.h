#pragma once

// The caption effects that the buttons share with their caption style, and the side a shadow falls to; the ordinals
// are the stored ones.

#include <cstdint>

namespace tarnelo {

enum class TZelTextStyle : std::uint8_t {
    ztsNormal,
    ztsRaised,
    ztsRaisedHeavy,
    ztsSunken,
    ztsSunkenHeavy,
    ztsShadow,
    ztsOutline,
};

enum class TZelShadowDirection : std::uint8_t { zsdTopLeft, zsdTopRight, zsdBottomLeft, zsdBottomRight };

} // namespace tarnelo
