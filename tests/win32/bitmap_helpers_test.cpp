#include "Pixels.h"
#include "controls/drawing/Bitmap.h"
#include "controls/drawing/DcGuards.h"
#include "controls/drawing/ZelCommon.h"
#include "controls/drawing/ZelGraphics.h"
#include "controls/util/ZelAssert.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace tarnelo {
namespace {

using pixels::At;
using pixels::Grey;
using pixels::Rgb;

constexpr std::uint32_t kWhite = Grey(255);
constexpr std::uint32_t kBlack = Grey(0);
constexpr std::uint32_t kRed = Rgb(255, 0, 0);
constexpr std::uint32_t kKey = Rgb(255, 0, 255);
constexpr std::uint32_t kGreen = Rgb(0, 160, 0);

// Every pixel of a bitmap, to see what a call changed.
std::vector<std::uint32_t> Snapshot(const TBitmap& bitmap) {
    std::vector<std::uint32_t> all;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            all.push_back(At(bitmap, x, y));
        }
    }
    return all;
}

// A 40 x 40 canvas and an 8 x 8 glyph: black, with one white pixel at (2, 2) and a red one at (3, 3).
class DisabledBitmapTest : public ::testing::Test {
protected:
    DisabledBitmapTest() : canvas_(40, 40), glyph_(8, 8) {
        pixels::Fill(glyph_, kBlack);
        pixels::Set(glyph_, 2, 2, kWhite);
        pixels::Set(glyph_, 3, 3, kRed);
    }

    TBitmap canvas_;
    TBitmap glyph_;
};

TEST_F(DisabledBitmapTest, ShadesTheBackgroundByEachGlyphPixel) {
    struct Case {
        std::uint32_t background;
        int shade;
        std::uint32_t black;
        std::uint32_t red;
    };
    const Case cases[] = {{kWhite, 0, Grey(169), Grey(194)},
                          {kWhite, 1, Grey(223), Grey(0xFF * (75 / 8 + 224) >> 8)},
                          {kWhite, 2, Grey(242), Grey(0xFF * (75 / 20 + 243) >> 8)}};
    for (const auto& c : cases) {
        pixels::Fill(canvas_, c.background);
        DrawDisabledBitmap(canvas_.Canvas(), {5, 6, 13, 14}, glyph_, c.shade);
        EXPECT_EQ(At(canvas_, 5, 6), c.black) << "shade " << c.shade;
        EXPECT_EQ(At(canvas_, 12, 13), c.black) << "shade " << c.shade;
        EXPECT_EQ(At(canvas_, 5 + 3, 6 + 3), c.red) << "shade " << c.shade;
        // The white pixel equals the background: not covered.
        EXPECT_EQ(At(canvas_, 5 + 2, 6 + 2), kWhite) << "shade " << c.shade;
        EXPECT_EQ(At(canvas_, 4, 6), kWhite);
        EXPECT_EQ(At(canvas_, 13, 14), kWhite);
    }
}

TEST_F(DisabledBitmapTest, AWhiteGlyphOverGreyGives127) {
    pixels::Fill(glyph_, kWhite);
    for (int shade = 0; shade <= 2; ++shade) {
        pixels::Fill(canvas_, Grey(128));
        DrawDisabledBitmap(canvas_.Canvas(), {0, 0, 8, 8}, glyph_, shade);
        EXPECT_EQ(At(canvas_, 4, 4), Grey(127)) << shade;
        EXPECT_EQ(At(canvas_, 8, 8), Grey(128)) << shade;
    }
}

TEST_F(DisabledBitmapTest, WorksOnTheSmallerOfRectangleAndBitmap) {
    pixels::Fill(canvas_, kWhite);
    DrawDisabledBitmap(canvas_.Canvas(), {10, 10, 40, 40}, glyph_, 0);
    EXPECT_EQ(pixels::Bounds(pixels::Except(canvas_, kWhite)), (TRect{10, 10, 18, 18}));

    pixels::Fill(canvas_, kWhite);
    DrawDisabledBitmap(canvas_.Canvas(), {10, 10, 14, 13}, glyph_, 0);
    EXPECT_EQ(pixels::Bounds(pixels::Except(canvas_, kWhite)), (TRect{10, 10, 14, 13}));
}

TEST_F(DisabledBitmapTest, ATransparentGlyphLeavesItsKeyColorOut) {
    // Key colour in the bottom-left corner (automatic mode), black in the middle.
    pixels::Fill(glyph_, kKey);
    for (int y = 2; y < 6; ++y) {
        for (int x = 2; x < 6; ++x) {
            pixels::Set(glyph_, x, y, kBlack);
        }
    }
    glyph_.Transparent = true;
    pixels::Fill(canvas_, kWhite);
    DrawDisabledBitmap(canvas_.Canvas(), {0, 0, 8, 8}, glyph_, 0);
    EXPECT_EQ(pixels::Where(canvas_, Grey(169)).size(), 16u);
    EXPECT_EQ(pixels::Bounds(pixels::Except(canvas_, kWhite)), (TRect{2, 2, 6, 6}));
}

TEST_F(DisabledBitmapTest, ShadeOutsideTheRangeFailsAndTouchesNothing) {
    pixels::Fill(canvas_, kWhite);
    try {
        DrawDisabledBitmap(canvas_.Canvas(), {0, 0, 8, 8}, glyph_, 3);
        ADD_FAILURE() << "no assertion failure";
    } catch (const EAssertionFailed& e) {
        EXPECT_STREQ(e.what(), "Assertion failure (ZelGraphics, line 75)");
    }
    EXPECT_TRUE(pixels::Except(canvas_, kWhite).empty());
}

// Where the canvas's own pixels can be reached they are shaded in place; where the canvas moves its origin, clips,
// keeps its rows bottom-up or holds its pixels in the display's format, the picture comes out the same.
TEST_F(DisabledBitmapTest, TheSamePictureWhereverTheCanvasKeepsItsPixels) {
    const auto background = [](int x, int y) { return Rgb(6 * x, 5 * y, 90); };
    const TRect place{5, 6, 13, 14};
    pixels::Paint(canvas_, background);
    DrawDisabledBitmap(canvas_.Canvas(), place, glyph_, 1);
    const std::vector<std::uint32_t> expected = Snapshot(canvas_);

    // Draws into the DC, which holds the background first; the picture comes back as a 32-bit bitmap.
    const auto drawnInto = [&](HDC dc, const std::function<void(HDC)>& draw) {
        TBitmap picture(40, 40);
        pixels::Paint(picture, background);
        ::BitBlt(dc, 0, 0, 40, 40, picture.DC(), 0, 0, SRCCOPY);
        draw(dc);
        ::BitBlt(picture.DC(), 0, 0, 40, 40, dc, 0, 0, SRCCOPY);
        return Snapshot(picture);
    };
    const auto drawAt = [&](const TRect& rect) {
        return [&, rect](HDC dc) {
            TCanvas canvas(dc);
            DrawDisabledBitmap(canvas, rect, glyph_, 1);
        };
    };

    TBitmap moved(40, 40);
    EXPECT_EQ(drawnInto(moved.DC(),
                        [&](HDC dc) {
                            const SavedDC saved(dc);
                            ::SetViewportOrgEx(dc, place.Left, place.Top, nullptr);
                            drawAt({0, 0, 8, 8})(dc);
                        }),
              expected)
        << "origin moved";

    TBitmap device(40, 40, TPixelFormat::pfDevice);
    EXPECT_EQ(drawnInto(device.DC(), drawAt(place)), expected) << "display format";

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 40;
    info.bmiHeader.biHeight = 40; // bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const win32::unique_hdc upDC(::CreateCompatibleDC(nullptr));
    const win32::unique_hbitmap up(::CreateDIBSection(upDC.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const SelectObjectGuard selected(upDC.get(), up.get());
    EXPECT_EQ(drawnInto(upDC.get(), drawAt(place)), expected) << "bottom-up rows";

    TBitmap clipped(40, 40);
    const std::vector<std::uint32_t> left = drawnInto(clipped.DC(), [&](HDC dc) {
        const SavedDC saved(dc);
        ::IntersectClipRect(dc, 0, 0, 9, 40);
        drawAt(place)(dc);
    });
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const auto i = static_cast<std::size_t>(y * 40 + x);
            ASSERT_EQ(left[i], x < 9 ? expected[i] : background(x, y)) << "clipped, at " << x << ", " << y;
        }
    }
}

TEST_F(DisabledBitmapTest, AnEmptyRectangleOrBitmapDrawsNothing) {
    pixels::Fill(canvas_, kWhite);
    const TBitmap empty;
    DrawDisabledBitmap(canvas_.Canvas(), {0, 0, 8, 8}, empty, 0);
    DrawDisabledBitmap(canvas_.Canvas(), {4, 4, 4, 12}, glyph_, 0);
    DrawDisabledBitmap(canvas_.Canvas(), {4, 4, 12, 4}, glyph_, 0);
    DrawDisabledBitmap(canvas_.Canvas(), {9, 9, 2, 2}, glyph_, 0);
    EXPECT_TRUE(pixels::Except(canvas_, kWhite).empty());
}

// A 10 x 10 source with a colour pattern, the key colour on its diagonal, and a green destination.
class TransparentCopyTest : public ::testing::Test {
protected:
    TransparentCopyTest() : source_(10, 10), dest_(30, 30) {
        pixels::Paint(source_, [](int x, int y) { return x == y ? kKey : Pattern(x, y); });
        pixels::Fill(dest_, kGreen);
    }
    static std::uint32_t Pattern(int x, int y) { return Rgb(20 * x, 20 * y, 50); }

    TBitmap source_;
    TBitmap dest_;
};

TEST_F(TransparentCopyTest, LeavesTheKeyColorOutAndCopiesTheRestUnscaled) {
    const auto before = Snapshot(source_);
    DrawTransparentBitmap(dest_.DC(), 10, 11, 5, 4, source_, 2, 3, static_cast<TColor>(pixels::ToColorRef(kKey)),
                          false);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            const int sx = x - 10 + 2;
            const int sy = y - 11 + 3;
            const bool inBlock = x >= 10 && x < 15 && y >= 11 && y < 15;
            const std::uint32_t expected = inBlock && sx != sy ? Pattern(sx, sy) : kGreen;
            ASSERT_EQ(At(dest_, x, y), expected) << x << ", " << y;
        }
    }
    EXPECT_EQ(Snapshot(source_), before) << "the source changed";
}

TEST_F(TransparentCopyTest, KeyColorChoices) {
    const std::uint32_t face = pixels::SysColor(COLOR_BTNFACE);
    pixels::Set(source_, 1, 0, face);
    pixels::Set(source_, 0, 0, Pattern(3, 4)); // the corner pixel's colour also appears at (3, 4)

    // A system colour stands for its RGB value.
    DrawTransparentBitmap(dest_.DC(), 0, 0, 10, 10, source_, 0, 0, clBtnFace, false);
    EXPECT_EQ(At(dest_, 1, 0), kGreen);
    EXPECT_EQ(At(dest_, 5, 5), kKey);

    // clNone selects no pixel: the block is copied opaque.
    pixels::Fill(dest_, kGreen);
    DrawTransparentBitmap(dest_.DC(), 0, 0, 10, 10, source_, 0, 0, clNone, false);
    EXPECT_EQ(At(dest_, 5, 5), kKey);
    EXPECT_EQ(At(dest_, 1, 0), face);

    // The corner pixel wins over the colour given.
    pixels::Fill(dest_, kGreen);
    DrawTransparentBitmap(dest_.DC(), 0, 0, 10, 10, source_, 0, 0, clBtnFace, true);
    EXPECT_EQ(At(dest_, 0, 0), kGreen);
    EXPECT_EQ(At(dest_, 3, 4), kGreen);
    EXPECT_EQ(At(dest_, 1, 0), face);
    EXPECT_EQ(At(dest_, 5, 5), kKey);
}

TEST_F(TransparentCopyTest, StretchesExactlyWithTheCornerPixelRule) {
    // The corner pixel is the key; the TransparentColor given (a colour of the pattern) plays no part.
    pixels::Set(source_, 0, 0, kKey);
    const auto before = Snapshot(source_);
    for (const int size : {11, 7, 16, 23}) {
        SCOPED_TRACE(size);
        // The same stretch opaque, as the reference for which source pixel lands where.
        TBitmap reference(size, size);
        reference.Canvas().StretchDraw({0, 0, size, size}, source_);
        TBitmap dest(size, size);
        pixels::Fill(dest, kGreen);
        StretchTransparentBitmap(dest.DC(), 0, 0, size, size, source_, 0, 0, 10, 10,
                                 static_cast<TColor>(pixels::ToColorRef(Pattern(3, 4))), true);
        int opaque = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const std::uint32_t r = At(reference, x, y);
                ASSERT_EQ(At(dest, x, y), r == kKey ? kGreen : r) << x << ", " << y;
                opaque += r == kKey ? 0 : 1;
            }
        }
        EXPECT_GT(opaque, size * size / 2);
    }
    EXPECT_EQ(Snapshot(source_), before) << "the source changed";
}

TEST_F(TransparentCopyTest, StretchesTheSourceRectangleOnly) {
    // The 4 x 4 block at (2, 0), doubled onto (2, 2): each source pixel becomes a 2 x 2 square. The block holds
    // the key pixels (2, 2) and (3, 3) of the diagonal.
    StretchTransparentBitmap(dest_.DC(), 2, 2, 8, 8, source_, 2, 0, 4, 4, static_cast<TColor>(pixels::ToColorRef(kKey)),
                             false);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 2 && x < 10 && y >= 2 && y < 10;
            const int sx = 2 + (x - 2) / 2;
            const int sy = (y - 2) / 2;
            const std::uint32_t expected = inside && sx != sy ? Pattern(sx, sy) : kGreen;
            ASSERT_EQ(At(dest_, x, y), expected) << x << ", " << y;
        }
    }
}

} // namespace
} // namespace tarnelo
