#include "controls/buttons/ButtonLayout.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tarnelo {
inline void PrintTo(const TRect& r, std::ostream* os) {
    *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}
inline void PrintTo(const TPoint& p, std::ostream* os) {
    *os << "(" << p.X << ", " << p.Y << ")";
}

namespace {

using enum TButtonLayout;
using enum TZelBtnState;

constexpr unsigned kNone = 0;
constexpr unsigned kPressed = kItemSelected;
constexpr unsigned kFocus = kItemFocus;
constexpr unsigned kDisabled = kItemDisabled;

TEST(ButtonFaceTest, PathIsThemedOnlyWithAnOpenThemeOutsideTheDesigner) {
    struct Case {
        FaceFacts facts;
        TFacePath path;
    };
    const Case cases[] = {
        {{true, true, true, false, false}, TFacePath::fpThemed},
        {{true, true, true, false, true}, TFacePath::fpThemed}, // the skinner is ignored
        {{false, true, true, false, true}, TFacePath::fpSkinned},
        {{true, false, false, false, true}, TFacePath::fpSkinned},
        {{true, true, true, true, false}, TFacePath::fpPlain},   // designing
        {{true, true, false, false, false}, TFacePath::fpPlain}, // version 6 without visual styles: no theme
        {{true, false, false, false, false}, TFacePath::fpPlain},
    };
    for (const auto& c : cases) {
        const auto& f = c.facts;
        EXPECT_EQ(ChooseFacePath(f), c.path)
            << f.ThemeAware << f.ThemesAvailable << f.HasTheme << f.Designing << f.HasSkinner;
    }
}

TEST(ButtonFaceTest, StatePrecedenceOfTheThemedAndSkinnedFaces) {
    struct Case {
        unsigned itemState;
        bool hover;
        int partState;
    };
    const Case themed[] = {
        {kDisabled | kPressed | kFocus, true, kPbsDisabled},
        {kPressed | kFocus, true, kPbsPressed},
        {kFocus, true, kPbsDefaulted},
        {kNone, true, kPbsHot},
        {kNone, false, kPbsNormal},
    };
    for (const auto& c : themed) {
        EXPECT_EQ(ThemedPartState(c.itemState, c.hover), c.partState) << c.itemState << c.hover;
    }

    // The skin looks at Enabled, not at the item state's disabled bit, and the default look comes last.
    EXPECT_EQ(SkinState(false, kPressed, true, true), zbsDisabled);
    EXPECT_EQ(SkinState(true, kDisabled, false, false), zbsNormal);
    EXPECT_EQ(SkinState(true, kPressed, true, true), zbsDown);
    EXPECT_EQ(SkinState(true, kFocus, true, true), zbsEnter);
    EXPECT_EQ(SkinState(true, kFocus, false, true), zbsFocused);
    EXPECT_EQ(SkinState(true, kFocus, false, false), zbsNormal);
}

TEST(ButtonFaceTest, PlainFillFollowsEnabledPressAndHoverNeverFocus) {
    const StateColors colors{Rgb(1, 0, 0), Rgb(2, 0, 0), Rgb(3, 0, 0), Rgb(4, 0, 0)};
    EXPECT_EQ(PlainFaceColor(colors, false, kPressed, true), colors.ColorDisabled);
    EXPECT_EQ(PlainFaceColor(colors, true, kPressed, true), colors.ColorDown);
    EXPECT_EQ(PlainFaceColor(colors, true, kFocus, true), colors.ColorFocused);
    EXPECT_EQ(PlainFaceColor(colors, true, kFocus, false), colors.Color);
}

TEST(ButtonFaceTest, PlainFrameForEveryStyleAndState) {
    using enum TPlainEdge;
    struct Case {
        const char* name;
        PlainFacts facts;
        unsigned itemState;
        PlainFrame frame;
    };
    const Case cases[] = {
        {"raised", {}, kNone, {false, peRaised, false}},
        {"raised, focused", {}, kFocus, {true, peRaised, false}},
        {"raised, default look", {true, false, true}, kNone, {true, peRaised, false}},
        {"raised, default look and focus", {true, false, true}, kFocus, {true, peRaised, true}},
        {"raised, pressed with focus", {true, false, true}, kPressed | kFocus, {true, pePressed, true}},
        {"raised, disabled", {false}, kDisabled, {false, peRaised, false}},
        {"flat", {true, true}, kNone, {false, peNone, false}},
        {"flat, default look and focus", {true, true, true}, kFocus, {false, peNone, false}},
        {"flat, hover", {true, true, false, true}, kNone, {false, peFlatRaised, false}},
        {"flat, designing", {true, true, false, false, true}, kNone, {false, peFlatRaised, false}},
        {"flat, pressed", {true, true, false, true}, kPressed, {false, peFlatPressed, false}},
        {"flat, disabled under the pointer", {false, true, false, true}, kDisabled, {false, peNone, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChoosePlainFrame(c.facts, c.itemState), c.frame) << c.name;
    }
}

TEST(ButtonFaceTest, SkinFocusRectangleNeedsMoreThan14PixelsEachWay) {
    EXPECT_TRUE(SkinFocusRectangle(true, kFocus, 15, 15));
    EXPECT_FALSE(SkinFocusRectangle(true, kFocus, 14, 25));
    EXPECT_FALSE(SkinFocusRectangle(true, kFocus, 75, 14));
    EXPECT_FALSE(SkinFocusRectangle(false, kFocus, 75, 25));
    EXPECT_FALSE(SkinFocusRectangle(true, kNone, 75, 25));
}

TEST(ButtonFaceTest, ContentRectAndArrow) {
    const TRect client{0, 0, 69, 25};
    EXPECT_EQ(ContentRect(client, false, false), (TRect{4, 4, 65, 21}));
    EXPECT_EQ(ContentRect(client, true, false), (TRect{4, 4, 53, 21}));
    EXPECT_EQ(ContentRect(client, true, true), (TRect{5, 5, 54, 22}));
    EXPECT_EQ(FocusRectangle(client), (TRect{4, 4, 65, 21}));

    // 75 x 25: X = 59, M = 12.
    const auto arrow = ArrowTriangle({0, 0, 75, 25});
    EXPECT_EQ(arrow[0], (TPoint{63, 11}));
    EXPECT_EQ(arrow[1], (TPoint{69, 11}));
    EXPECT_EQ(arrow[2], (TPoint{66, 14}));
    // An odd height: 21 div 2 = 10.
    EXPECT_EQ(ArrowTriangle({0, 0, 75, 21})[2], (TPoint{66, 12}));
}

// At 150 % every length designed at 96 dpi is half as long again (rounded as MulDiv rounds); the pressed shift
// stays one pixel.
TEST(ButtonFaceTest, LengthsScaleWithTheButtonsDpi) {
    const TRect client{0, 0, 104, 38}; // 69 x 25 at 96 dpi
    EXPECT_EQ(FocusRectangle(client, 144), (TRect{6, 6, 98, 32}));
    EXPECT_EQ(ContentRect(client, true, false, 144), (TRect{6, 6, 80, 32}));
    EXPECT_EQ(ContentRect(client, true, true, 144), (TRect{7, 7, 81, 33}));
    // X = 104 - 24 = 80, M = 19.
    const auto arrow = ArrowTriangle(client, 144);
    EXPECT_EQ(arrow[0], (TPoint{86, 17}));
    EXPECT_EQ(arrow[1], (TPoint{95, 17}));
    EXPECT_EQ(arrow[2], (TPoint{91, 22}));
    EXPECT_TRUE(SkinFocusRectangle(true, kFocus, 22, 22, 144));
    EXPECT_FALSE(SkinFocusRectangle(true, kFocus, 21, 38, 144));

    // A 24-pixel image with margin 2 and spacing 4 as stored: 3 and 6 at 150 %.
    const GlyphPlacement p = CalcLayout(client, {false, true, {24, 24}, blGlyphLeft, 2, 4, 144});
    EXPECT_EQ(p.GlyphRect, (TRect{9, 7, 33, 31}));
    EXPECT_EQ(p.CaptionRect, (TRect{39, 6, 98, 32}));
}

TEST(BitButtonLayoutTest, RectanglesForEveryLayout) {
    struct Case {
        const char* name;
        TRect client;
        GlyphLayoutFacts facts;
        TRect glyph;
        TRect caption;
    };
    const TRect small{0, 0, 69, 25};
    const TRect square{0, 0, 40, 40};
    const TPoint image{16, 16};
    const Case cases[] = {
        {"left", small, {false, true, image, blGlyphLeft, 2, 4}, {6, 4, 22, 20}, {26, 4, 65, 21}},
        {"right", small, {false, true, image, blGlyphRight, 2, 4}, {47, 4, 63, 20}, {4, 4, 43, 21}},
        {"top", square, {false, true, image, blGlyphTop, 2, 4}, {12, 6, 28, 22}, {4, 26, 36, 36}},
        {"bottom", square, {false, true, image, blGlyphBottom, 2, 4}, {12, 18, 28, 34}, {4, 4, 36, 14}},
        {"tall glyph, top", square, {false, true, {16, 24}, blGlyphTop, 2, 4}, {12, 6, 28, 30}, {4, 34, 36, 36}},
        {"tall glyph, bottom", square, {false, true, {16, 24}, blGlyphBottom, 2, 4}, {12, 10, 28, 34}, {4, 4, 36, 6}},
        {"arrow, right", small, {true, true, image, blGlyphRight, 2, 4}, {35, 4, 51, 20}, {4, 4, 31, 21}},
        {"no image", small, {true, false, image, blGlyphLeft, 2, 4}, {}, {4, 4, 53, 21}},
        // The room is 17 high: (17 - 20) div 2 truncates to -1, so the image starts at 3.
        {"taller than the room", small, {false, true, {16, 20}, blGlyphLeft, 2, 4}, {6, 3, 22, 23}, {26, 4, 65, 21}},
        {"margin -1", small, {false, true, image, blGlyphLeft, -1, 4}, {3, 4, 19, 20}, {23, 4, 65, 21}},
        {"negative spacing", small, {false, true, image, blGlyphLeft, 2, -6}, {6, 4, 22, 20}, {16, 4, 65, 21}},
    };
    for (const auto& c : cases) {
        const GlyphPlacement p = CalcLayout(c.client, c.facts);
        EXPECT_EQ(p.GlyphRect, c.glyph) << c.name;
        EXPECT_EQ(p.CaptionRect, c.caption) << c.name;
    }
}

TEST(BitButtonLayoutTest, GlyphCellCount) {
    struct Case {
        int width, height, current, expected;
    };
    const Case cases[] = {
        {64, 16, 1, 4}, {16, 16, 3, 1}, {32, 16, 1, 2}, {80, 16, 3, 1}, // five cells are not allowed
        {40, 16, 3, 3},                                                 // not a multiple: unchanged
        {16, 0, 2, 2},                                                  // no height: unchanged
        {0, 16, 2, 1},                                                  // an empty strip counts as one cell
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumGlyphsFor(c.width, c.height, c.current), c.expected) << c.width << " x " << c.height;
    }
}

TEST(BitButtonLayoutTest, DisabledStripsDrawTheSecondCell) {
    EXPECT_EQ(GlyphCell(64, 16, 4, false), (TRect{0, 0, 16, 16}));
    EXPECT_EQ(GlyphCell(64, 16, 4, true), (TRect{16, 0, 32, 16}));
    EXPECT_EQ(GlyphCell(16, 16, 1, true), (TRect{0, 0, 16, 16}));
    EXPECT_EQ(GlyphCell(40, 16, 3, true), (TRect{13, 0, 26, 16})); // integer cell width
}

TEST(ButtonFaceTest, GradientTintIsHalfwayToWhite) {
    EXPECT_EQ(LighterTint(0x000000), 0x7F7F7Fu);
    EXPECT_EQ(LighterTint(0xFFFFFF), 0xFFFFFFu);
    EXPECT_EQ(LighterTint(0x0000F0), 0x7F7FF7u);
}

} // namespace
} // namespace tarnelo
