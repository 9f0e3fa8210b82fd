#include "Pixels.h"
#include "RasterFont.h"
#include "controls/buttons/CaptionLayout.h"
#include "controls/buttons/ZelCaptionStyle.h"
#include "controls/drawing/Bitmap.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace tarnelo {
namespace {

using pixels::Points;
using pixels::Rgb;
using enum TZelTextStyle;

constexpr std::uint32_t kBack = Rgb(0, 90, 0);
constexpr std::uint32_t kFontColor = Rgb(255, 0, 0);
constexpr std::uint32_t kShadowColor = Rgb(0, 0, 255);

TColor AsColor(std::uint32_t pixel) {
    return static_cast<TColor>(pixels::ToColorRef(pixel));
}

Points Minus(Points a, const Points& b) {
    for (const auto& p : b) {
        a.erase(p);
    }
    return a;
}

// Captions drawn without smoothing onto a dark green bitmap, so every copy's pixels have exactly its colour.
class CaptionDrawTest : public ::testing::Test {
protected:
    CaptionDrawTest() {
        font_.Height = -16;
        font_.Color = AsColor(kFontColor);
        font_.Quality = TFontQuality::fqNonAntialiased;
        style_.SetShadowColor(AsColor(kShadowColor));
    }

    TBitmap& Draw(bool disabled = false, TAlignment alignment = TAlignment::taCenter,
                  TTextLayout layout = TTextLayout::tlCenter) {
        pixels::Fill(bitmap_, kBack);
        style_.DrawCaptionText(bitmap_.Canvas(), text_, font_, rect_, alignment, layout, 0, disabled);
        return bitmap_;
    }

    // The font colour's pixels of the plain caption: where the text itself lies.
    Points PlainInk() {
        const TZelTextStyle kept = style_.TextStyle();
        style_.SetTextStyle(ztsNormal);
        Points ink = pixels::Where(Draw(), kFontColor);
        style_.SetTextStyle(kept);
        return ink;
    }

    std::string text_ = "Tarnelo";
    TFont font_;
    TZelCaptionStyle style_;
    TRect rect_{10, 10, 150, 50};
    TBitmap bitmap_{160, 160};
};

TEST_F(CaptionDrawTest, EachEffectDrawsItsCopiesAtTheirOffsetsAndColors) {
    const Points text = PlainInk();
    ASSERT_GT(text.size(), 50u);
    const std::uint32_t highlight = pixels::SysColor(COLOR_BTNHIGHLIGHT);

    struct Copy {
        std::uint32_t color;
        int dx;
        int dy;
    };
    struct Case {
        TZelTextStyle style;
        std::vector<Copy> copies; // in drawing order, before the text itself
    };
    const Case cases[] = {
        {ztsNormal, {}},
        {ztsRaised, {{highlight, -1, -1}}},
        {ztsRaisedHeavy, {{highlight, -1, -1}, {kShadowColor, 1, 1}}},
        {ztsSunken, {{highlight, 1, 1}}},
        {ztsSunkenHeavy, {{kShadowColor, -1, -1}, {highlight, 1, 1}}},
        {ztsShadow, {{kShadowColor, 2, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        style_.SetTextStyle(c.style);
        const TBitmap& drawn = Draw();
        EXPECT_EQ(pixels::Where(drawn, kFontColor), text);
        // Each copy shows where no later copy (nor the text, drawn last) covers it.
        for (std::size_t i = 0; i < c.copies.size(); ++i) {
            Points visible = pixels::Moved(text, c.copies[i].dx, c.copies[i].dy);
            for (std::size_t j = i + 1; j < c.copies.size(); ++j) {
                visible = Minus(visible, pixels::Moved(text, c.copies[j].dx, c.copies[j].dy));
            }
            visible = Minus(visible, text);
            EXPECT_EQ(pixels::Where(drawn, c.copies[i].color), visible) << "copy " << i;
        }
        // Nothing else.
        std::size_t inked = text.size();
        for (const auto& copy : c.copies) {
            inked += pixels::Where(drawn, copy.color).size();
        }
        EXPECT_EQ(pixels::Except(drawn, kBack).size(), inked);
    }
}

TEST_F(CaptionDrawTest, TheShadowGoesTheWayOfItsDirection) {
    const Points text = PlainInk();
    style_.SetTextStyle(ztsShadow);
    style_.SetShadowDirection(TZelShadowDirection::zsdTopRight);
    style_.SetShadowDepth(3);
    EXPECT_EQ(pixels::Where(Draw(), kShadowColor), Minus(pixels::Moved(text, 3, -3), text));
}

TEST_F(CaptionDrawTest, ADisabledCaptionLooksTheSameInEveryStyle) {
    const Points text = PlainInk();
    const std::uint32_t shadow = pixels::SysColor(COLOR_BTNSHADOW);
    const std::uint32_t highlight = pixels::SysColor(COLOR_BTNHIGHLIGHT);
    std::vector<Points> first;
    for (int style = 0; style <= 6; ++style) {
        SCOPED_TRACE(style);
        style_.SetTextStyle(static_cast<TZelTextStyle>(style));
        const TBitmap& drawn = Draw(true);
        const std::vector<Points> look{pixels::Where(drawn, shadow), pixels::Where(drawn, highlight),
                                       pixels::Except(drawn, kBack)};
        EXPECT_EQ(look[0], text);
        EXPECT_EQ(look[1], Minus(pixels::Moved(text, 1, 1), text));
        if (first.empty()) {
            first = look;
        }
        EXPECT_EQ(look, first);
    }
}

// The lengths of the runs of one colour along a row.
std::vector<int> Runs(const TBitmap& bitmap, int y, std::uint32_t color) {
    std::vector<int> runs;
    int run = 0;
    for (int x = 0; x < bitmap.Width(); ++x) {
        if (pixels::At(bitmap, x, y) == color) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

TEST_F(CaptionDrawTest, TheOutlineIsStrokedInTheFontColorAroundAFilledInside) {
    constexpr std::uint32_t kFill = Rgb(255, 255, 0);
    text_ = "I";
    font_.Height = -60;
    font_.Bold = true;
    rect_ = {0, 0, 160, 160};
    style_.SetTextStyle(ztsOutline);
    style_.SetOutlineFillColor(AsColor(kFill));
    for (const int width : {1, 2, 3}) {
        SCOPED_TRACE(width);
        style_.SetOutlineWidth(width);
        const TBitmap& drawn = Draw();
        // Across the middle of the stem: outline, inside, outline.
        const int middle = pixels::Bounds(pixels::Except(drawn, kBack)).Top + 30;
        EXPECT_EQ(Runs(drawn, middle, kFontColor), (std::vector<int>{width, width}));
        const auto inside = Runs(drawn, middle, kFill);
        ASSERT_EQ(inside.size(), 1u);
        EXPECT_GT(inside[0], 3);
    }
}

TEST_F(CaptionDrawTest, UnrotatedLayoutPlacesTheTextInTheRectangle) {
    style_.SetTextStyle(ztsNormal);
    const TRect top = pixels::Bounds(pixels::Except(Draw(false, TAlignment::taLeftJustify, TTextLayout::tlTop), kBack));
    const TRect bottom =
        pixels::Bounds(pixels::Except(Draw(false, TAlignment::taRightJustify, TTextLayout::tlBottom), kBack));
    const TRect centre =
        pixels::Bounds(pixels::Except(Draw(false, TAlignment::taCenter, TTextLayout::tlCenter), kBack));
    // The line box is taller than the ink: compare moves, not edges. Bottom moves down by the room left, centre by
    // half of it.
    TRect measured = rect_;
    bitmap_.Canvas().SetFont(font_);
    bitmap_.Canvas().DrawText(text_, measured, DT_CALCRECT);
    const int room = rect_.Height() - measured.Height();
    EXPECT_EQ(bottom.Top - top.Top, room);
    EXPECT_EQ(centre.Top - top.Top, room / 2);
    EXPECT_LE(std::abs(top.Left - rect_.Left), 2);
    EXPECT_LE(std::abs(bottom.Right - rect_.Right), 2);
}

// The bounding box of the text box TW x TH turned by the angle about its top-left corner at the origin.
TRect TurnedBox(TPoint origin, int tw, int th, int angle) {
    const double a = angle * 0.017453292519943295;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double xs[] = {0, tw * c, th * s, tw * c + th * s};
    const double ys[] = {0, -tw * s, th * c, -tw * s + th * c};
    return {origin.X + static_cast<int>(std::floor(*std::min_element(xs, xs + 4))),
            origin.Y + static_cast<int>(std::floor(*std::min_element(ys, ys + 4))),
            origin.X + static_cast<int>(std::ceil(*std::max_element(xs, xs + 4))),
            origin.Y + static_cast<int>(std::ceil(*std::max_element(ys, ys + 4)))};
}

TEST_F(CaptionDrawTest, RotatedInkLiesWhereThePositionTablesPutIt) {
    rect_ = {10, 10, 150, 150};
    struct Case {
        int angle;
        TAlignment alignment;
        TTextLayout layout;
    };
    const Case cases[] = {
        {90, TAlignment::taLeftJustify, TTextLayout::tlTop},   {180, TAlignment::taRightJustify, TTextLayout::tlBottom},
        {270, TAlignment::taCenter, TTextLayout::tlCenter},    {30, TAlignment::taLeftJustify, TTextLayout::tlBottom},
        {135, TAlignment::taRightJustify, TTextLayout::tlTop}, {300, TAlignment::taCenter, TTextLayout::tlTop},
    };
    bitmap_.Canvas().SetFont(font_);
    const TSize size = bitmap_.Canvas().TextExtent(text_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        style_.SetAngle(c.angle);
        const Points ink = pixels::Except(Draw(false, c.alignment, c.layout), kBack);
        ASSERT_FALSE(ink.empty());
        const TRect inked = pixels::Bounds(ink);
        const TRect box = TurnedBox(RotatedOrigin(rect_, size.cx, size.cy, c.angle, c.alignment, c.layout), size.cx,
                                    size.cy, c.angle);
        // Inside the turned box (a pixel's leeway for rounding), and filling at least half of it (the line's height
        // holds room for accents and descenders that "Tarnelo" does not use).
        EXPECT_GE(inked.Left, box.Left - 1);
        EXPECT_GE(inked.Top, box.Top - 1);
        EXPECT_LE(inked.Right, box.Right + 1);
        EXPECT_LE(inked.Bottom, box.Bottom + 1);
        EXPECT_GT(inked.Width() * 2, box.Width());
        EXPECT_GT(inked.Height() * 2, box.Height());
        // And inside the caption's rectangle.
        EXPECT_GE(inked.Left, rect_.Left - 1);
        EXPECT_LE(inked.Right, rect_.Right + 1);
        EXPECT_GE(inked.Top, rect_.Top - 1);
        EXPECT_LE(inked.Bottom, rect_.Bottom + 1);
    }
}

TEST_F(CaptionDrawTest, RotatedShadowOffsetsStayOnTheScreen) {
    style_.SetAngle(90);
    rect_ = {10, 10, 150, 150};
    const Points text = pixels::Where(Draw(), kFontColor);
    style_.SetTextStyle(ztsShadow);
    style_.SetShadowDirection(TZelShadowDirection::zsdTopRight);
    style_.SetShadowDepth(3);
    const TBitmap& drawn = Draw();
    EXPECT_EQ(pixels::Where(drawn, kFontColor), text);
    EXPECT_EQ(pixels::Where(drawn, kShadowColor), Minus(pixels::Moved(text, 3, -3), text));
}

TEST_F(CaptionDrawTest, ARasterFontIsTurnedThroughATrueTypeFace) {
    const auto added = raster_font::AddRasterFont();
    ASSERT_TRUE(added) << "the system refused the test's raster font";
    font_.Name = "TarneloRaster";
    font_.Height = raster_font::kHeight;
    bitmap_.Canvas().SetFont(font_);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(bitmap_.DC(), &metrics);
    ASSERT_EQ(metrics.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR), 0) << "not a raster font";

    text_ = "ABCDEFGH";
    rect_ = {10, 10, 150, 150};
    const TRect flat =
        pixels::Bounds(pixels::Except(Draw(false, TAlignment::taLeftJustify, TTextLayout::tlTop), kBack));
    EXPECT_GT(flat.Width(), flat.Height() * 3) << "the raster font unrotated";
    style_.SetAngle(90);
    const TRect turned =
        pixels::Bounds(pixels::Except(Draw(false, TAlignment::taLeftJustify, TTextLayout::tlTop), kBack));
    EXPECT_GT(turned.Height(), turned.Width() * 3) << "the caption came out unrotated";
}

TEST_F(CaptionDrawTest, LeavesTheBrushSolid) {
    for (const int angle : {0, 45}) {
        style_.SetAngle(angle);
        Draw();
        EXPECT_EQ(bitmap_.Canvas().BrushStyle(), TBrushStyle::bsSolid) << angle;
    }
}

} // namespace
} // namespace tarnelo
