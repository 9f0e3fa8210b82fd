// The skinner's painting read back pixel by pixel: every block of the source skin has a colour of its own, so each
// piece of the face shows where it came from.

#include "Pixels.h"
#include "controls/buttons/ZelBtnSkinner.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>

namespace tarnelo {
namespace {

using enum TZelBtnState;
using pixels::At;
using pixels::Rgb;

constexpr std::uint32_t kBackground = Rgb(10, 20, 30);
constexpr std::uint32_t kKey = Rgb(255, 0, 255);
constexpr std::uint32_t kWhite = Rgb(255, 255, 255);

// The nine blocks of a 20 x 20 skin with 3-pixel borders: column (0 left, 1 middle, 2 right) by row.
std::uint32_t BlockColor(int column, int row) {
    return Rgb(40 + 80 * column, 40 + 80 * row, 200);
}
int Band(int at, int size, int border) {
    return at < border ? 0 : at >= size - border ? 2 : 1;
}

// A 20 x 20 skin of nine one-coloured blocks, with the given colour in place of a block where asked.
void NineBlockSkin(TBitmap& skin, int column = -1, int row = -1, std::uint32_t color = 0) {
    skin.SetSize(20, 20);
    pixels::Paint(skin, [&](int x, int y) {
        const int c = Band(x, 20, 3);
        const int r = Band(y, 20, 3);
        return c == column && r == row ? color : BlockColor(c, r);
    });
}

class SkinPaintTest : public ::testing::Test {
protected:
    SkinPaintTest() : face(75, 25) {}

    // Paints the state onto a face of the background colour; the canvas's lock is free afterwards.
    void Paint(TZelBtnState state) {
        pixels::Fill(face, kBackground);
        skinner.PaintSkin(face.Canvas(), {0, 0, face.Width(), face.Height()}, state);
        EXPECT_EQ(face.Canvas().LockCount(), 0);
    }

    TZelBtnSkinner skinner;
    TBitmap face;
};

TEST_F(SkinPaintTest, EachOfTheNinePiecesLandsWhereItsBlockBelongs) {
    TBitmap skin;
    NineBlockSkin(skin);
    skinner.SetTransparent(false);
    skinner.SetBitmapNormal(skin);
    Paint(zbsNormal);
    // Corners 3 x 3 at the face's corners, edges stretched between them, the centre 69 x 19 at (3, 3).
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 75; ++x) {
            ASSERT_EQ(At(face, x, y), BlockColor(Band(x, 75, 3), Band(y, 25, 3))) << x << ", " << y;
        }
    }
}

TEST_F(SkinPaintTest, ZeroFixedWidthStretchesTheWholeWidthOfTheBitmapInEachBand) {
    TBitmap skin;
    NineBlockSkin(skin);
    skinner.SetTransparent(false);
    skinner.SetFixedWidth(0);
    skinner.SetFixedHeight(3);
    skinner.SetBitmapNormal(skin);
    Paint(zbsNormal);
    // Each band takes all 20 columns of the bitmap, side blocks included, over the 75 of the face (3.75 times):
    // columns away from where one block turns into the next.
    const struct {
        int x;
        int column;
    } columns[] = {{0, 0}, {10, 0}, {13, 1}, {37, 1}, {62, 1}, {65, 2}, {74, 2}};
    for (const int y : {0, 2, 3, 12, 21, 22, 24}) {
        for (const auto& c : columns) {
            EXPECT_EQ(At(face, c.x, y), BlockColor(c.column, Band(y, 25, 3))) << c.x << ", " << y;
        }
    }
}

TEST_F(SkinPaintTest, OnlyTheCornersLetTheBackgroundThroughWhereTheyHoldTheKey) {
    // The top-left corner and the top edge are both in the key colour; the edge stays opaque.
    TBitmap skin;
    NineBlockSkin(skin, 0, 0, kKey);
    pixels::Paint(skin, [&](int x, int y) { return y < 3 && x >= 3 && x < 17 ? kKey : At(skin, x, y); });
    skinner.SetTransparentColor(tarnelo::Rgb(255, 0, 255));
    skinner.SetBitmapNormal(skin);
    Paint(zbsNormal);
    EXPECT_EQ(At(face, 0, 0), kBackground);
    EXPECT_EQ(At(face, 2, 2), kBackground);
    EXPECT_EQ(At(face, 3, 0), kKey);  // top edge
    EXPECT_EQ(At(face, 71, 2), kKey); // top edge
    EXPECT_EQ(At(face, 72, 0), BlockColor(2, 0));
    EXPECT_EQ(At(face, 0, 24), BlockColor(0, 2));
    EXPECT_EQ(At(face, 74, 24), BlockColor(2, 2));
    EXPECT_EQ(At(face, 30, 10), BlockColor(1, 1));

    // Opaque, the same corner is copied as it is.
    skinner.SetTransparent(false);
    Paint(zbsNormal);
    EXPECT_EQ(At(face, 0, 0), kKey);
}

TEST_F(SkinPaintTest, NoKeyColorLeavesTheCornersOpaqueAndASystemColorKeysItsValue) {
    // clNone must not be taken for the white its low bytes spell.
    TBitmap skin;
    NineBlockSkin(skin, 0, 0, kWhite);
    skinner.SetBitmapNormal(skin);
    ASSERT_EQ(skinner.TransparentColor(), clNone);
    Paint(zbsNormal);
    EXPECT_EQ(At(face, 1, 1), kWhite);

    const std::uint32_t buttonFace = pixels::SysColor(COLOR_BTNFACE);
    NineBlockSkin(skin, 2, 2, buttonFace);
    skinner.SetBitmapNormal(skin);
    skinner.SetTransparentColor(clBtnFace);
    Paint(zbsNormal);
    EXPECT_EQ(At(face, 73, 23), kBackground);
    EXPECT_EQ(At(face, 1, 1), BlockColor(0, 0));
}

TEST_F(SkinPaintTest, TheStretchedModeKeysOnTheTopLeftPixelWhateverTransparentColorSays) {
    // A 4 x 2 skin stretched to 40 x 20: every source pixel becomes a 10 x 10 block.
    const std::uint32_t green = Rgb(0, 200, 0);
    const std::uint32_t red = Rgb(200, 0, 0);
    const std::uint32_t blue = Rgb(0, 0, 200);
    const std::uint32_t source[2][4] = {{green, red, blue, green}, {red, green, blue, red}};
    TBitmap skin(4, 2);
    pixels::Paint(skin, [&](int x, int y) { return source[y][x]; });
    face.SetSize(40, 20);
    skinner.SetFixedWidth(0);
    skinner.SetFixedHeight(0);
    skinner.SetTransparentColor(tarnelo::Rgb(200, 0, 0)); // red, which must stay
    skinner.SetBitmapNormal(skin);

    Paint(zbsNormal);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            const std::uint32_t s = source[y / 10][x / 10];
            ASSERT_EQ(At(face, x, y), s == green ? kBackground : s) << x << ", " << y;
        }
    }

    skinner.SetTransparent(false);
    Paint(zbsNormal);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(At(face, x, y), source[y / 10][x / 10]) << x << ", " << y;
        }
    }
}

TEST_F(SkinPaintTest, AStateWithoutItsOwnBitmapShowsTheNormalOne) {
    TBitmap normal(4, 4);
    pixels::Fill(normal, Rgb(1, 2, 3));
    TBitmap down(4, 4);
    pixels::Fill(down, Rgb(4, 5, 6));
    skinner.SetTransparent(false);
    skinner.SetFixedWidth(0);
    skinner.SetFixedHeight(0);

    Paint(zbsEnter); // nothing at all yet: the face stays as it was
    EXPECT_EQ(At(face, 30, 10), kBackground);

    skinner.SetBitmapNormal(normal);
    skinner.SetBitmapDown(down);
    const struct {
        TZelBtnState state;
        std::uint32_t shown;
    } cases[] = {
        {zbsNormal, Rgb(1, 2, 3)},   {zbsDown, Rgb(4, 5, 6)},    {zbsEnter, Rgb(1, 2, 3)},
        {zbsDisabled, Rgb(1, 2, 3)}, {zbsFocused, Rgb(1, 2, 3)}, {static_cast<TZelBtnState>(5), kBackground},
    };
    for (const auto& c : cases) {
        Paint(c.state);
        EXPECT_EQ(At(face, 30, 10), c.shown) << "state " << static_cast<int>(c.state);
    }
}

TEST_F(SkinPaintTest, TheSkinIsACopyThatChangesOnlyWhenWrittenAgain) {
    TBitmap given(4, 4);
    pixels::Fill(given, Rgb(7, 7, 7));
    skinner.SetTransparent(false);
    skinner.SetFixedWidth(0);
    skinner.SetFixedHeight(0);
    skinner.SetBitmapNormal(given);
    pixels::Fill(given, Rgb(9, 9, 9));
    Paint(zbsNormal);
    EXPECT_EQ(At(face, 30, 10), Rgb(7, 7, 7));

    // The owned bitmap changed in place is what the next paint shows.
    pixels::Fill(skinner.BitmapNormal(), Rgb(8, 8, 8));
    Paint(zbsNormal);
    EXPECT_EQ(At(face, 30, 10), Rgb(8, 8, 8));
}

} // namespace
} // namespace tarnelo
