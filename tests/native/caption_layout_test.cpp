#include "controls/buttons/CaptionLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tarnelo {
// Readable failures for points.
inline void PrintTo(const TPoint& p, std::ostream* os) {
    *os << "(" << p.X << ", " << p.Y << ")";
}

namespace {

using ::testing::ElementsAre;
using enum TAlignment;
using enum TTextLayout;

TEST(CaptionLayoutTest, CopiesOfEachEffectInDrawingOrder) {
    const TColor font = Rgb(10, 20, 30);
    const TColor shadow = Rgb(40, 50, 60);
    const auto copies = [&](TZelTextStyle style, bool disabled = false) {
        return CaptionCopies({style, font, shadow, TZelShadowDirection::zsdBottomRight, 2}, disabled);
    };
    using C = CaptionCopy;
    using enum TZelTextStyle;
    EXPECT_THAT(copies(ztsNormal), ElementsAre(C{font, 0, 0}));
    EXPECT_THAT(copies(ztsRaised), ElementsAre(C{clBtnHighlight, -1, -1}, C{font, 0, 0}));
    EXPECT_THAT(copies(ztsRaisedHeavy), ElementsAre(C{clBtnHighlight, -1, -1}, C{shadow, 1, 1}, C{font, 0, 0}));
    EXPECT_THAT(copies(ztsSunken), ElementsAre(C{clBtnHighlight, 1, 1}, C{font, 0, 0}));
    EXPECT_THAT(copies(ztsSunkenHeavy), ElementsAre(C{shadow, -1, -1}, C{clBtnHighlight, 1, 1}, C{font, 0, 0}));
    EXPECT_THAT(copies(ztsShadow), ElementsAre(C{shadow, 2, 2}, C{font, 0, 0}));
    EXPECT_THAT(copies(ztsOutline), ElementsAre(C{font, 0, 0}));
    for (int style = 0; style <= 6; ++style) {
        EXPECT_THAT(copies(static_cast<TZelTextStyle>(style), true),
                    ElementsAre(C{clBtnHighlight, 1, 1}, C{clBtnShadow, 0, 0}))
            << "disabled, style " << style;
    }
}

TEST(CaptionLayoutTest, ShadowOffsetFollowsTheDirection) {
    using enum TZelShadowDirection;
    EXPECT_EQ(ShadowOffset(zsdTopLeft, 3), (TPoint{-3, -3}));
    EXPECT_EQ(ShadowOffset(zsdTopRight, 3), (TPoint{3, -3}));
    EXPECT_EQ(ShadowOffset(zsdBottomLeft, 3), (TPoint{-3, 3}));
    EXPECT_EQ(ShadowOffset(zsdBottomRight, 3), (TPoint{3, 3}));
    EXPECT_EQ(ShadowOffset(zsdTopRight, -2), (TPoint{-2, 2})); // the depth is not limited
}

TEST(CaptionLayoutTest, TextFlagsAddTheAlignmentFlag) {
    EXPECT_EQ(GetTextFlags(taLeftJustify, 0), 0);
    EXPECT_EQ(GetTextFlags(taCenter, 0), 1);
    EXPECT_EQ(GetTextFlags(taRightJustify, 0), 2);
    EXPECT_EQ(GetTextFlags(taCenter, 0x40 | 0x10), 0x51);
}

TEST(CaptionLayoutTest, TextTopByLayout) {
    const TRect rect{0, 5, 80, 35}; // 30 high
    EXPECT_EQ(TextTop(rect, 13, tlTop), 5);
    EXPECT_EQ(TextTop(rect, 13, tlCenter), 5 + 8);
    EXPECT_EQ(TextTop(rect, 13, tlBottom), 5 + 17);
    // Text taller than the rectangle: centred upward, truncating toward zero (-3 div 2 = -1).
    EXPECT_EQ(TextTop(rect, 33, tlCenter), 5 - 1);
    EXPECT_EQ(TextTop(rect, 33, tlBottom), 5 - 3);
}

TEST(CaptionLayoutTest, NextAngleRules) {
    EXPECT_EQ(NextAngle(30, 0, true, false), 30);
    EXPECT_EQ(NextAngle(360, 30, true, false), 0);
    EXPECT_EQ(NextAngle(-5, 30, true, false), 0);
    EXPECT_EQ(NextAngle(30, 12, false, false), 12);
    EXPECT_EQ(NextAngle(0, 12, false, true), 0);
    EXPECT_EQ(NextAngle(100, 0, true, true), 90);
}

struct OriginCase {
    int angle;
    TAlignment alignment;
    TTextLayout layout;
    TPoint expected;
};

std::string Describe(const OriginCase& c) {
    return std::to_string(c.angle) + " degrees, alignment " + std::to_string(int(c.alignment)) + ", layout " +
           std::to_string(int(c.layout));
}

// Text 40 wide and 12 high in the rectangle (10, 20, 110, 80): midpoint (60, 50). One angle of each quadrant with
// exact sines, one with inexact ones, each with every alignment and layout.
TEST(CaptionLayoutTest, RotatedOriginForEveryAlignmentLayoutAndQuadrant) {
    const TRect rect{10, 20, 110, 80};
    const OriginCase cases[] = {
        // 30: c 0.866; s is a hair under 0.5 in double precision, so 40 s truncates to 19 and 12 s to 5.
        {30, taLeftJustify, tlTop, {10, 39}},
        {30, taRightJustify, tlBottom, {71, 70}},
        {30, taCenter, tlCenter, {41, 54}},
        // 90: the baseline points up; the box spans (X..X+12, Y-40..Y).
        {90, taLeftJustify, tlTop, {10, 60}},
        {90, taRightJustify, tlBottom, {98, 80}},
        {90, taCenter, tlCenter, {54, 70}},
        // 135: c -0.707, s 0.707.
        {135, taLeftJustify, tlTop, {38, 56}},
        {135, taRightJustify, tlBottom, {102, 80}},
        {135, taCenter, tlCenter, {70, 68}},
        // 180: upside down; the box spans (X-40..X, Y-12..Y).
        {180, taLeftJustify, tlTop, {50, 32}},
        {180, taRightJustify, tlBottom, {110, 80}},
        {180, taCenter, tlCenter, {80, 56}},
        // 225: c -0.707, s -0.707.
        {225, taLeftJustify, tlTop, {46, 28}},
        {225, taRightJustify, tlBottom, {110, 52}},
        {225, taCenter, tlCenter, {78, 40}},
        // 270: the baseline points down; the box spans (X-12..X, Y..Y+40).
        {270, taLeftJustify, tlTop, {22, 20}},
        {270, taRightJustify, tlBottom, {110, 40}},
        {270, taCenter, tlCenter, {66, 30}},
        // 300: c 0.5, s -0.866.
        {300, taLeftJustify, tlTop, {20, 20}},
        {300, taRightJustify, tlBottom, {90, 40}},
        {300, taCenter, tlCenter, {55, 30}},
        // The mixed pairs take X from the alignment and Y from the layout alone.
        {90, taLeftJustify, tlBottom, {10, 80}},
        {180, taRightJustify, tlTop, {110, 32}},
        {270, taCenter, tlTop, {66, 20}},
        {30, taCenter, tlBottom, {41, 70}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RotatedOrigin(rect, 40, 12, c.angle, c.alignment, c.layout), c.expected) << Describe(c);
    }
}

TEST(CaptionLayoutTest, RotatedOriginIsHeldInsideTheRectangle) {
    // Turned by 90 degrees, left and top in (0, 0, 100, 30) with text 40 wide: Y = min(0 + 40, 30).
    EXPECT_EQ(RotatedOrigin({0, 0, 100, 30}, 40, 13, 90, taLeftJustify, tlTop), (TPoint{0, 30}));
    // Left at 180 degrees would start past the right edge: X = min(0 + 40, 20).
    EXPECT_EQ(RotatedOrigin({0, 0, 20, 100}, 40, 12, 180, taLeftJustify, tlCenter).X, 20);
    // Right at 30 degrees would start before the left edge: X = max(5 - 34 - 5, 0).
    EXPECT_EQ(RotatedOrigin({0, 0, 5, 100}, 40, 12, 30, taRightJustify, tlCenter).X, 0);
    // Bottom at 270 degrees would start above the top: Y = max(30 - 40, 0).
    EXPECT_EQ(RotatedOrigin({0, 0, 100, 30}, 40, 12, 270, taCenter, tlBottom).Y, 0);
}

} // namespace
} // namespace tarnelo
