#pragma once

// The caption effects that the buttons share with their caption style; the ordinals are the stored ones.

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

} // namespace tarnelo
