/*
 * Checks the nine-slice layout of skinned buttons. NinePieces cuts a face of the given width and
 * height into nine destination and source blocks of a skin bitmap, keeping the fixed border sizes
 * and stretching the rest. SkinBitmapFor picks which state's bitmap to paint from which bitmaps
 * are empty. Pieces come out in the order top-left, top, top-right, left, right, bottom-left,
 * bottom, bottom-right, centre, so the tests compare them by index.
 */
#include "controls/buttons/SkinLayout.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tarnelo {
// Found by argument-dependent lookup in the type's namespace, so a failed EXPECT_EQ prints both
// blocks and the corner flag rather than raw bytes.
inline void PrintTo(const SkinPiece& p, std::ostream* os) {
    *os << "dest (" << p.Dest.X << ", " << p.Dest.Y << ", " << p.Dest.Width << " x " << p.Dest.Height << ") from ("
        << p.Source.X << ", " << p.Source.Y << ", " << p.Source.Width << " x " << p.Source.Height << ")"
        << (p.Corner ? " corner" : "");
}

namespace {

using enum TZelBtnState;

TEST(SkinLayoutTest, NinePiecesOfATwentyPixelSkinOnADefaultSizedButton) {
    // The borders stay 3 pixels; the 14-pixel middle of the bitmap stretches to 69 x 19.
    const std::array<SkinPiece, 9> expected = {{
        {{0, 0, 3, 3}, {0, 0, 3, 3}, true},      // top-left
        {{3, 0, 69, 3}, {3, 0, 14, 3}, false},   // top
        {{72, 0, 3, 3}, {17, 0, 3, 3}, true},    // top-right
        {{0, 3, 3, 19}, {0, 3, 3, 14}, false},   // left
        {{72, 3, 3, 19}, {17, 3, 3, 14}, false}, // right
        {{0, 22, 3, 3}, {0, 17, 3, 3}, true},    // bottom-left
        {{3, 22, 69, 3}, {3, 17, 14, 3}, false}, // bottom
        {{72, 22, 3, 3}, {17, 17, 3, 3}, true},  // bottom-right
        {{3, 3, 69, 19}, {3, 3, 14, 14}, false}, // centre
    }};
    // Arguments are face width and height, bitmap width and height, fixed width, fixed height. The
    // far pieces start at 75 - 3 = 72 across and 25 - 3 = 22 down on the face, and at 20 - 3 = 17
    // in the bitmap.
    const auto pieces = NinePieces(75, 25, 20, 20, 3, 3);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(pieces[i], expected[i]) << "piece " << i + 1;
    }
}

TEST(SkinLayoutTest, ZeroFixedWidthStretchesTheTopAndBottomBandsOverTheWholeWidth) {
    // Still nine pieces: the corners and side edges come out 0 wide and are handed on so.
    const std::array<SkinPiece, 9> expected = {{
        {{0, 0, 0, 5}, {0, 0, 0, 5}, true},
        {{0, 0, 75, 5}, {0, 0, 20, 5}, false},
        {{75, 0, 0, 5}, {20, 0, 0, 5}, true},
        {{0, 5, 0, 15}, {0, 5, 0, 10}, false},
        {{75, 5, 0, 15}, {20, 5, 0, 10}, false},
        {{0, 20, 0, 5}, {0, 15, 0, 5}, true},
        {{0, 20, 75, 5}, {0, 15, 20, 5}, false},
        {{75, 20, 0, 5}, {20, 15, 0, 5}, true},
        {{0, 5, 75, 15}, {0, 5, 20, 10}, false},
    }};
    EXPECT_FALSE(StretchedSkin(0, 5));
    // The middles are 75 - 0 = 75 by 25 - 2 x 5 = 15 on the face, and 20 by 20 - 10 = 10 in the
    // bitmap.
    const auto pieces = NinePieces(75, 25, 20, 20, 0, 5);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(pieces[i], expected[i]) << "piece " << i + 1;
    }
}

TEST(SkinLayoutTest, BordersWiderThanHalfTheFaceGiveNegativeMiddlesUnclamped) {
    // Face 10 x 10, bitmap 8 x 8, borders 6: the middle is 10 - 12 = -2 wide on the face and 8 -
    // 12 = -4 in the bitmap. The bottom-right piece starts at 10 - 6 = 4 and 8 - 6 = 2,
    // overlapping the top-left one.
    const auto pieces = NinePieces(10, 10, 8, 8, 6, 6);
    EXPECT_EQ(pieces[1].Dest, (SkinBlock{6, 0, -2, 6}));
    EXPECT_EQ(pieces[1].Source, (SkinBlock{6, 0, -4, 6}));
    EXPECT_EQ(pieces[7].Dest, (SkinBlock{4, 4, 6, 6}));
    EXPECT_EQ(pieces[7].Source, (SkinBlock{2, 2, 6, 6}));
}

TEST(SkinLayoutTest, AStatePaintsItsOwnBitmapOrTheNormalOne) {
    constexpr bool E = true;  // empty
    constexpr bool F = false; // filled
    struct Case {
        TZelBtnState state;
        std::array<bool, 5> empty; // normal, down, enter, disabled, focused
        std::optional<TZelBtnState> painted;
    };
    const Case cases[] = {
        {zbsNormal, {F, F, F, F, F}, zbsNormal},
        {zbsDown, {F, F, F, F, F}, zbsDown},
        {zbsEnter, {F, F, F, F, F}, zbsEnter},
        {zbsDisabled, {F, F, F, F, F}, zbsDisabled},
        {zbsFocused, {F, F, F, F, F}, zbsFocused},
        {zbsEnter, {F, F, E, F, F}, zbsNormal},
        {zbsFocused, {F, F, F, F, E}, zbsNormal},
        {zbsDisabled, {E, F, F, E, F}, zbsNormal}, // the normal one, empty as well
        {zbsNormal, {E, F, F, F, F}, zbsNormal},
        {zbsDown, {E, F, F, F, F}, zbsDown}, // only the state's own emptiness counts
        {static_cast<TZelBtnState>(5), {F, F, F, F, F}, std::nullopt},
        {static_cast<TZelBtnState>(255), {F, F, F, F, F}, std::nullopt},
    };
    for (const auto& c : cases) {
        // States 5 and 255 lie past the five states and give nullopt; the cast to int makes the
        // state readable in failure messages.
        EXPECT_EQ(SkinBitmapFor(c.state, c.empty), c.painted) << "state " << static_cast<int>(c.state);
    }
}

} // namespace
} // namespace tarnelo
