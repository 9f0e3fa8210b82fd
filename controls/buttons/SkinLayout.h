#pragma once

// The numbers behind a bitmap skin: which of the skinner's five bitmaps a state paints, and where the nine pieces
// of a skin with fixed borders go. The Win32 side only hands them to GDI.

#include "controls/buttons/ButtonLayout.h"

#include <array>
#include <cstdint>
#include <optional>

namespace tarnelo {

// Which bitmap paints a state: the state's own, or the normal one when that is empty (empty or not). A state
// outside the five paints nothing. `empty` is indexed by state, in the enumeration's order.
std::optional<TZelBtnState> SkinBitmapFor(TZelBtnState state, const std::array<bool, 5>& empty);

// With both borders 0 the whole bitmap is stretched over the face; otherwise the nine pieces below are drawn.
inline bool StretchedSkin(int fixedWidth, int fixedHeight) {
    return fixedWidth == 0 && fixedHeight == 0;
}

// A block of pixels by its corner and size; the size may come out 0 or negative and is passed on as it is.
struct SkinBlock {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    friend bool operator==(const SkinBlock&, const SkinBlock&) = default;
};

struct SkinPiece {
    SkinBlock Dest;
    SkinBlock Source;
    // Corners are copied unscaled (and may let the background through); edges and centre are stretched opaque.
    bool Corner = false;
    friend bool operator==(const SkinPiece&, const SkinPiece&) = default;
};

// The nine pieces in drawing order: top-left, top, top-right, left, right, bottom-left, bottom, bottom-right,
// centre. The face runs from (0, 0) to (width, height): a client rectangle, whose right and bottom are its size.
// Sizes are not compared with one another: a border wider than half the face or the bitmap gives pieces of
// negative size, which GDI draws as it does.
std::array<SkinPiece, 9> NinePieces(int width, int height, int bitmapWidth, int bitmapHeight, int fixedWidth,
                                    int fixedHeight);

} // namespace tarnelo
