#pragma once

// Where a caption goes in its rectangle: across (the ordinals are the stored ones) and down.

#include <cstdint>

namespace tarnelo {

enum class TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

enum class TTextLayout : std::uint8_t { tlTop, tlCenter, tlBottom };

} // namespace tarnelo
