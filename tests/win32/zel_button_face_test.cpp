// The faces of the library's buttons, read back pixel by pixel: each request is drawn into a 32-bit bitmap.

#include "ButtonHost.h"
#include "Pixels.h"
#include "controls/buttons/ZelButton.h"
#include "controls/drawing/ShadeRow.h"
#include "controls/framework/ControlMessages.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <uxtheme.h>
#include <vsstyle.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace tarnelo {
namespace {

using button_host::ButtonHost;
using pixels::At;
using pixels::Rgb;
using pixels::SysColor;

// kRed and kGreen mark image-list squares and glyph-strip cells, so the pixels of a face can be
// traced back to the image or cell that was drawn.
constexpr std::uint32_t kRed = Rgb(255, 0, 0);
constexpr std::uint32_t kGreen = Rgb(0, 255, 0);
// The key colour: FillCell puts it in the bottom-left pixel of a glyph cell, and ImageListFaceTest
// passes it as the list's mask colour, so its pixels are expected to be left off the face.
constexpr std::uint32_t kKey = Rgb(255, 0, 255);
// Black is both a glyph colour and the colour the caption test searches for, so each test that
// uses it draws only one of the two.
constexpr std::uint32_t kBlack = Rgb(0, 0, 0);

// A bitmap of one colour with the key colour in its bottom-left pixel (the automatic key of a glyph cell).
void FillCell(TBitmap& bitmap, int left, int width, std::uint32_t color) {
    // Every row is filled but only columns left to left + width - 1, so a strip can be filled one
    // cell at a time; FillCell(strip, 32, 16, c) paints columns 32 to 47.
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = left; x < left + width; ++x) {
            pixels::Set(bitmap, x, y, color);
        }
    }
    // The key is set after the fill so it overwrites the cell's own colour at column left, last
    // row: (0, 15) for a 16-high cell at left 0.
    pixels::Set(bitmap, left, bitmap.Height() - 1, kKey);
}

using Shot = std::unique_ptr<TBitmap>;

// Draws one owner-draw request of the button into a bitmap of its size.
Shot Face(TZelCustomBtn& button, unsigned itemState) {
    // The bitmap has the button's size, so its coordinates are the button's client coordinates: 69
    // x 25 for the fixture's button, with corners (0, 0) and (68, 24).
    auto target = std::make_unique<TBitmap>(button.Width(), button.Height());
    // DrawItem is called directly, so itemState alone supplies the focus, selected and disabled
    // flags, while hover, enabled, flat and default look still come from the button's own state.
    button.DrawItem(ButtonDrawItem(button.Handle(), target->DC(), itemState));
    return target;
}

// These overloads let a Shot go wherever the pixels helpers take a bitmap, which keeps the
// expectations short.
std::uint32_t At(const Shot& shot, int x, int y) {
    return pixels::At(*shot, x, y);
}
pixels::Points Where(const Shot& shot, std::uint32_t color) {
    return pixels::Where(*shot, color);
}
pixels::Points Except(const Shot& shot, std::uint32_t color) {
    return pixels::Except(*shot, color);
}

// Walks a's size and reads b at the same coordinates, so both are expected to be the same size, as
// two faces of one button are.
int Differing(const TBitmap& a, const TBitmap& b) {
    int count = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            count += pixels::At(a, x, y) != pixels::At(b, x, y) ? 1 : 0;
        }
    }
    return count;
}

// Sent synchronously, so the button has seen the pointer before the next Face call; it stays
// inside until a WM_MOUSELEAVE is sent.
void Hover(TZelCustomBtn& button) {
    ::SendMessageW(button.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
}

class ButtonFaceTest : public ::testing::Test {
protected:
    ButtonFaceTest() {
        // The rect is left, top, right, bottom: 79 - 10 = 69 wide and 35 - 10 = 25 high, which
        // gives the corner (68, 24) and the centre (34, 12) that the tests read.
        button.CreateHandle(host.Handle(), 100, {10, 10, 79, 35}, ""); // 69 x 25, no caption
        // Lets the messages of the window's creation run before any test draws.
        ButtonHost::Pump();
    }

    ButtonHost host;
    TZelBitBtn button;
    // The background that stays wherever nothing else is painted; many tests count or find pixels
    // against it.
    const std::uint32_t face = SysColor(COLOR_BTNFACE);
};

TEST_F(ButtonFaceTest, PlainFillByStateNeverByFocus) {
    button.SetColor(clWhite);
    // Colours are stored red in the lowest byte.
    button.SetColorFocused(0xC80000);  // blue
    button.SetColorDown(0x00C800);     // green
    button.SetColorDisabled(0x0000C8); // red
    // The centre of the 69 x 25 face, away from the edge, outline and focus rectangle.
    const int cx = 34;
    const int cy = 12;
    EXPECT_EQ(At(Face(button, 0), cx, cy), Rgb(255, 255, 255));
    // The focus flag leaves the normal colour; the colour set as focused shows only under the
    // pointer, as the hover step below checks.
    EXPECT_EQ(At(Face(button, ODS_FOCUS), cx, cy), Rgb(255, 255, 255)) << "the keyboard focus alone";
    EXPECT_EQ(At(Face(button, ODS_SELECTED), cx, cy), Rgb(0, 200, 0));
    Hover(button);
    ASSERT_TRUE(button.MouseInControl());
    EXPECT_EQ(At(Face(button, 0), cx, cy), Rgb(0, 0, 200));
    // Pressed wins over the pointer: the down colour, not the hover one.
    EXPECT_EQ(At(Face(button, ODS_SELECTED), cx, cy), Rgb(0, 200, 0));
    button.SetEnabled(false);
    EXPECT_EQ(At(Face(button, ODS_DISABLED), cx, cy), Rgb(200, 0, 0));
}

TEST_F(ButtonFaceTest, RaisedEdgesOutlineAndFocusRectangle) {
    const auto light = SysColor(COLOR_3DLIGHT);
    const auto highlight = SysColor(COLOR_BTNHIGHLIGHT);
    const auto shadow = SysColor(COLOR_BTNSHADOW);
    const auto dark = SysColor(COLOR_3DDKSHADOW);
    const auto frame = SysColor(COLOR_WINDOWFRAME);

    const auto normal = Face(button, 0);
    // Raised edge: light at the outer top-left, highlight one pixel in, dark shadow at the outer
    // bottom-right, shadow one pixel in.
    EXPECT_EQ(At(normal, 0, 0), light);
    EXPECT_EQ(At(normal, 1, 1), highlight);
    EXPECT_EQ(At(normal, 68, 24), dark);
    EXPECT_EQ(At(normal, 67, 23), shadow);
    // Two draws of the same state leave the same number of non-face pixels, so a face does not
    // carry anything over from an earlier draw.
    EXPECT_EQ(Except(normal, face).size(), Except(Face(button, 0), face).size());

    // The focus alone adds the outline, inside which the edge sits; no focus rectangle without the default look.
    const auto focused = Face(button, ODS_FOCUS);
    // With the focus the outer ring turns to the frame colour and the whole edge moves one pixel
    // in, so (1, 1) now holds the light colour.
    EXPECT_EQ(At(focused, 0, 0), frame);
    EXPECT_EQ(At(focused, 68, 24), frame);
    EXPECT_EQ(At(focused, 1, 1), light);
    EXPECT_EQ(At(focused, 4, 4), face);

    // The default look; only with it does the focus rectangle appear.
    button.SetButtonStyle(true);
    const auto defaulted = Face(button, ODS_FOCUS);
    EXPECT_EQ(At(defaulted, 0, 0), frame);
    // The rectangle's line runs at an inset of 4; (3, 3) and (5, 5) on either side of it keep the
    // face colour.
    EXPECT_NE(At(defaulted, 4, 4), face) << "the focus rectangle's first dot";
    EXPECT_EQ(At(defaulted, 3, 3), face);
    EXPECT_EQ(At(defaulted, 5, 5), face);

    // Pressed: one flat line inside the outline, no raised edge.
    const auto pressed = Face(button, ODS_SELECTED | ODS_FOCUS);
    EXPECT_EQ(At(pressed, 0, 0), frame);
    EXPECT_NE(At(pressed, 1, 1), highlight);
    // The same colour at top-left and bottom-right is what makes the line flat rather than raised.
    EXPECT_EQ(At(pressed, 1, 1), At(pressed, 67, 23)) << "a flat line";
    EXPECT_EQ(At(pressed, 2, 2), face);
}

TEST_F(ButtonFaceTest, FlatFacesShowAnEdgeOnlyUnderThePointerOrPressed) {
    button.SetFlat(true);
    button.SetButtonStyle(true);
    // Focus and default look together still leave every pixel in the face colour on a flat button.
    EXPECT_TRUE(Except(Face(button, ODS_FOCUS), face).empty()) << "no edge, no outline, no focus rectangle";

    const auto pressed = Face(button, ODS_SELECTED);
    // Sunken: shadow at top-left and highlight at bottom-right, the reverse of the hover edge
    // below.
    EXPECT_EQ(At(pressed, 0, 0), SysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(At(pressed, 68, 24), SysColor(COLOR_BTNHIGHLIGHT));

    Hover(button);
    const auto hover = Face(button, 0);
    EXPECT_EQ(At(hover, 0, 0), SysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(At(hover, 68, 24), SysColor(COLOR_BTNSHADOW));

    // Disabled under the pointer: the hover flag stays, the edge goes.
    button.SetEnabled(false);
    ASSERT_TRUE(button.MouseInControl());
    // The edge is gone even though the button still counts the pointer as inside.
    EXPECT_TRUE(Except(Face(button, ODS_DISABLED), face).empty());

    // In the designer an enabled flat button shows the raised edge without the pointer.
    button.SetEnabled(true);
    ::SendMessageW(button.Handle(), WM_MOUSELEAVE, 0, 0);
    // The leave sent just before clears the hover, so the edge checked here comes from the
    // designing flag alone.
    button.SetDesigning(true);
    EXPECT_EQ(At(Face(button, 0), 0, 0), SysColor(COLOR_BTNHIGHLIGHT));
}

TEST_F(ButtonFaceTest, GradientRunsFromTheStateColorToALighterTint) {
    button.SetFlat(true);
    // The state colour appears unchanged on the top row as Rgb(0, 0, 0x80).
    button.SetColor(0x800000); // blue 0x80
    button.SetUseGradient(true);
    const auto faceBitmap = Face(button, 0);
    EXPECT_EQ(At(faceBitmap, 30, 0), Rgb(0, 0, 0x80));
    const std::uint32_t bottom = At(faceBitmap, 30, 24);
    // Blue above 0x80 and red above 0 at the bottom row show that the colour moves toward a
    // lighter tint, not only toward a brighter blue.
    EXPECT_GT(bottom & 0xFF, 0x80u);
    EXPECT_GT((bottom >> 16) & 0xFF, 0u);
}

TEST_F(ButtonFaceTest, ArrowTriangleOnlyWithAMenuAndTheSwitch) {
    TPopupMenu menu;
    const auto frame = SysColor(COLOR_WINDOWFRAME);
    button.SetFlat(true);
    button.SetShowDropDownArrow(true);
    // The arrow is drawn in the frame colour, and a flat face without the pointer has no other
    // frame pixels, so none found means no arrow.
    EXPECT_TRUE(Where(Face(button, 0), frame).empty()) << "no menu, no arrow";
    button.SetDropDownMenu(&menu);
    const auto arrow = Where(Face(button, 0), frame);
    // 69 x 25: X = 53, M = 12; the triangle (57, 11), (63, 11), (60, 14).
    EXPECT_EQ(pixels::Bounds(arrow), (TRect{57, 11, 64, 15}));
    EXPECT_TRUE(arrow.contains({60, 14}));
    EXPECT_TRUE(arrow.contains({60, 12}));
    // Below the left corner, outside a triangle that points down.
    EXPECT_FALSE(arrow.contains({57, 14}));
    button.SetShowDropDownArrow(false);
    EXPECT_TRUE(Where(Face(button, 0), frame).empty());
}

TEST_F(ButtonFaceTest, APressedCaptionMovesOnePixelRightAndDown) {
    button.SetFlat(true);
    button.SetCaption("Ab");
    const auto up = Where(Face(button, 0), kBlack);
    const auto down = Where(Face(button, ODS_SELECTED), kBlack);
    ASSERT_FALSE(up.empty());
    // Every black caption pixel moves by exactly (+1, +1); no pixel is added or lost.
    EXPECT_EQ(down, pixels::Moved(up, 1, 1));
}

// A 16 x 16 image list with one red square and one green one, each with a one-pixel border of the key colour.
class ImageListFaceTest : public ButtonFaceTest {
protected:
    ImageListFaceTest() : images(16, 16) {
        // Two 16-wide cells; cx = x % 16 is the column inside a cell, so each cell gets its own
        // one-pixel border of the key colour.
        TBitmap strip(32, 16);
        pixels::Paint(strip, [](int x, int y) {
            const int cx = x % 16;
            const bool border = cx == 0 || cx == 15 || y == 0 || y == 15;
            return border ? kKey : x < 16 ? kRed : kGreen;
        });
        // The list takes the bitmap on its own: it cannot stay selected in the strip's DC meanwhile.
        win32::unique_hbitmap copy(static_cast<HBITMAP>(::CopyImage(strip.Handle(), IMAGE_BITMAP, 0, 0, 0)));
        // Pixels are compared as Rgb values while the list takes a COLORREF, hence the conversion
        // of the key.
        images.AddMasked(copy.get(), pixels::ToColorRef(kKey));
        button.SetFlat(true);
        button.SetImages(&images);
    }

    TCustomImageList images;
};

TEST_F(ImageListFaceTest, TheImageStandsWhereCalcLayoutPutsIt) {
    button.SetImageIndex(0);
    // The red inside the border is 14 x 14: the 16 x 16 image at (6, 4) has red from (7, 5) up to,
    // not including, (21, 19).
    EXPECT_EQ(pixels::Bounds(Where(Face(button, 0), kRed)), (TRect{7, 5, 21, 19}));
    EXPECT_EQ(button.GlyphRect(), (TRect{6, 4, 22, 20}));
    EXPECT_EQ(pixels::Bounds(Where(Face(button, ODS_SELECTED), kRed)), (TRect{8, 6, 22, 20}));
    // GlyphRect is read after each draw and follows the latest one: after the pressed draw it has
    // moved one pixel right and down.
    EXPECT_EQ(button.GlyphRect(), (TRect{7, 5, 23, 21}));
    EXPECT_EQ(button.CaptionRect(), (TRect{27, 5, 66, 22}));

    button.SetGlyphLayout(TButtonLayout::blGlyphRight);
    button.SetImageIndex(1);
    // Glyph on the right: the image cell spans 47 to 63, so its green runs from 48 up to 62.
    EXPECT_EQ(pixels::Bounds(Where(Face(button, 0), kGreen)), (TRect{48, 5, 62, 19}));
}

TEST_F(ImageListFaceTest, ADisabledButtonShowsTheListsOwnDisabledImage) {
    button.SetImageIndex(0);
    button.SetEnabled(false);
    const auto disabled = Face(button, ODS_DISABLED);
    // No red and the square's area in the shadow colour show the list's disabled image, not a
    // shaded copy of the red one.
    EXPECT_TRUE(Where(disabled, kRed).empty());
    EXPECT_EQ(pixels::Bounds(Where(disabled, SysColor(COLOR_BTNSHADOW))), (TRect{7, 5, 21, 19}));
}

TEST_F(ImageListFaceTest, TheListWinsOverTheGlyphOnlyWithAnIndex) {
    TBitmap glyph(16, 16);
    FillCell(glyph, 0, 16, kBlack);
    button.SetGlyph(glyph);
    // With the image index at its starting value the glyph is drawn.
    EXPECT_FALSE(Where(Face(button, 0), kBlack).empty()) << "index -1: the glyph";
    button.SetImageIndex(0);
    const auto both = Face(button, 0);
    // Once an index is set the list's image replaces the glyph completely.
    EXPECT_TRUE(Where(both, kBlack).empty());
    EXPECT_FALSE(Where(both, kRed).empty());
}

TEST_F(ButtonFaceTest, DisabledGlyphsShadeOneCellOrDrawTheSecond) {
    button.SetFlat(true);
    TBitmap single(16, 16);
    FillCell(single, 0, 16, kBlack);
    button.SetGlyph(single);
    ASSERT_EQ(button.NumGlyphs(), 1);
    const auto enabled = Face(button, 0);
    EXPECT_EQ(At(enabled, 10, 10), kBlack);
    // The cell's key pixel (0, 15) lands at (6 + 0, 4 + 15) = (6, 19) once the glyph is placed at
    // (6, 4).
    EXPECT_EQ(At(enabled, 6, 19), face) << "the key pixel is left out";

    button.SetEnabled(false);
    const auto shaded = Face(button, ODS_DISABLED);
    // ShadePixel gives the expected disabled colour from the face and the glyph's pixel, so this
    // checks the shading itself, not only that the pixel changed.
    EXPECT_EQ(At(shaded, 10, 10), ShadePixel(face, kBlack, 0));
    EXPECT_EQ(At(shaded, 6, 19), face);

    TBitmap strip(64, 16);
    const std::uint32_t cells[] = {kRed, kGreen, Rgb(0, 0, 255), Rgb(255, 255, 0)};
    for (int i = 0; i < 4; ++i) {
        FillCell(strip, 16 * i, 16, cells[i]);
    }
    button.SetGlyph(strip);
    // 64 x 16 is read as four 16-wide cells.
    ASSERT_EQ(button.NumGlyphs(), 4);
    const auto second = Face(button, ODS_DISABLED);
    // Disabled with several cells: the second cell is drawn as it is, with no shading.
    EXPECT_EQ(pixels::Bounds(Where(second, kGreen)), (TRect{6, 4, 22, 20}));
    EXPECT_TRUE(Where(second, kRed).empty());
    button.SetEnabled(true);
    // Pressed does not pick a cell of its own; it draws the first one.
    EXPECT_FALSE(Where(Face(button, ODS_SELECTED), kRed).empty()) << "pressed: still the first cell";
}

// The visual-style services with the version-6 fact injected: the real theme paints, and every request is kept.
class RecordingStyles : public TVisualStyles {
public:
    // Forced true so the button takes the theme path whatever the test program's manifest says.
    bool ComCtl6Available() override { return true; }
    win32::unique_htheme OpenThemeData(HWND window, const wchar_t* classList) override {
        ++opened;
        // With withTheme off an empty handle comes back, as with visual styles switched off.
        return withTheme ? TVisualStyles::OpenThemeData(window, classList) : win32::unique_htheme();
    }
    void DrawThemeParentBackground(HWND window, HDC dc, const RECT& rect) override {
        ++parentBackgrounds;
        TVisualStyles::DrawThemeParentBackground(window, dc, rect);
    }
    void DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT& rect) override {
        // Recorded before drawing, so the last entry is always the latest request.
        requests.push_back({part, state});
        TVisualStyles::DrawThemeBackground(theme, dc, part, state, rect);
    }

    struct Request {
        int part;
        int state;
        friend bool operator==(const Request&, const Request&) = default;
    };
    bool withTheme = true;
    int opened = 0;
    int parentBackgrounds = 0;
    std::vector<Request> requests;
};

class ThemedFaceTest : public ::testing::Test {
protected:
    void Create() {
        // Set before CreateHandle so the theme opened at creation goes through the recorder;
        // opened counts that open.
        button.SetVisualStyles(styles);
        button.CreateHandle(host.Handle(), 100, {10, 10, 85, 35}, "");
    }

    ButtonHost host;
    RecordingStyles styles;
    TZelButton button;
};

// Wine's light theme draws the normal, hot and pressed push buttons differently; the disabled and defaulted
// states differ from those by a few pixels or not at all, so the states are read from the requests.
TEST_F(ThemedFaceTest, EachStateAsksTheThemeForItsPart) {
    Create();
    ASSERT_TRUE(button.ThemesAvailable());
    if (button.Theme() == nullptr) {
        GTEST_SKIP() << "no theme for BUTTON under this Wine";
    }
    button.SetSkinner(nullptr);
    button.SetFlat(true);
    button.SetColor(clBlack); // none of these reach a themed face
    // The part and state of one request (the hover also repaints the button on the screen).
    using R = RecordingStyles::Request;
    Shot shot;
    // Keeps the drawn face in shot and returns only the newest request, because a hover also
    // repaints the button on screen and adds requests of its own.
    const auto requestOf = [&](unsigned itemState) {
        shot = Face(button, itemState);
        return styles.requests.back();
    };
    EXPECT_EQ(requestOf(0), (R{BP_PUSHBUTTON, PBS_NORMAL}));
    const auto normal = std::move(shot);
    EXPECT_EQ(requestOf(ODS_SELECTED), (R{BP_PUSHBUTTON, PBS_PRESSED}));
    const auto pressed = std::move(shot);
    // The focus alone asks for the defaulted state.
    EXPECT_EQ(requestOf(ODS_FOCUS), (R{BP_PUSHBUTTON, PBS_DEFAULTED}));
    Hover(button);
    EXPECT_EQ(requestOf(0), (R{BP_PUSHBUTTON, PBS_HOT}));
    const auto hot = std::move(shot);
    // Disabled wins over pressed.
    EXPECT_EQ(requestOf(ODS_DISABLED | ODS_SELECTED), (R{BP_PUSHBUTTON, PBS_DISABLED}));
    // Every theme background here came with exactly one parent-background draw.
    EXPECT_EQ(styles.parentBackgrounds, static_cast<int>(styles.requests.size()));
    EXPECT_GT(Differing(*normal, *hot), 0);
    EXPECT_GT(Differing(*normal, *pressed), 0);
    // A black face would fill far more than 50 pixels, so the colour set above did not reach the
    // themed face.
    EXPECT_LT(Where(normal, kBlack).size(), 50u) << "the colour plays no part";
}

TEST_F(ThemedFaceTest, NotThemeAwareOrWithoutAThemeThePlainFaceIsPainted) {
    styles.withTheme = false; // version 6 with visual styles off
    Create();
    EXPECT_TRUE(button.ThemesAvailable());
    // The plain raised edge: light at the outer corner.
    EXPECT_EQ(At(Face(button, 0), 0, 0), SysColor(COLOR_3DLIGHT));
    EXPECT_TRUE(styles.requests.empty());

    // A theme change opens the theme again.
    styles.withTheme = true;
    ::SendMessageW(button.Handle(), WM_THEMECHANGED, 0, 0);
    // One open at creation and one for the theme change.
    EXPECT_EQ(styles.opened, 2);
    if (button.Theme() != nullptr) {
        button.SetThemeAware(false);
        EXPECT_EQ(At(Face(button, 0), 0, 0), SysColor(COLOR_3DLIGHT));
        EXPECT_TRUE(styles.requests.empty());
    }
}

// A skinner that paints each state in a colour of its own and keeps what the buttons ask of it.
class RecordingSkinner : public TZelCustomBtnSkinner {
public:
    ~RecordingSkinner() { BeginDestruction(); }
    bool Transparent() const override { return transparent; }
    void PaintSkin(TCanvas& canvas, const TRect& rect, TZelBtnState state) override {
        states.push_back(state);
        // Each state gets a grey of its own, 0x101010 times (state + 1); equal bytes read the same
        // whichever byte holds red.
        canvas.SetBrush(static_cast<TColor>(0x101010 * (static_cast<int>(state) + 1)));
        canvas.FillRect(rect);
    }
    void RegisterButton(TZelCustomBtn* button) override { calls.push_back({true, button}); }
    void UnregisterButton(TZelCustomBtn* button) override { calls.push_back({false, button}); }

    struct Call {
        bool registered;
        TZelCustomBtn* button;
        friend bool operator==(const Call&, const Call&) = default;
    };
    bool transparent = false;
    std::vector<TZelBtnState> states;
    std::vector<Call> calls;
};

TEST_F(ButtonFaceTest, TheSkinnerPaintsTheStateAndTheFocusRectangleAbove14Pixels) {
    RecordingSkinner skinner;
    button.SetSkinner(&skinner);
    button.SetButtonStyle(true);
    const auto focused = Face(button, ODS_FOCUS);
    // 0x101010 times 5, the grey of the focused state.
    const std::uint32_t focusedSkin = 0x505050;
    EXPECT_EQ(At(focused, 3, 3), focusedSkin);
    // The skin does not hide the focus rectangle at an inset of 4.
    EXPECT_NE(At(focused, 4, 4), focusedSkin) << "focus rectangle";
    // The state of one request (the hover and the default look also repaint the button on the screen).
    const auto stateOf = [&](unsigned itemState) {
        Face(button, itemState);
        return skinner.states.back();
    };
    using enum TZelBtnState;
    EXPECT_EQ(stateOf(ODS_FOCUS), zbsFocused);
    EXPECT_EQ(stateOf(ODS_SELECTED | ODS_FOCUS), zbsDown);
    Hover(button);
    EXPECT_EQ(stateOf(ODS_FOCUS), zbsEnter);
    button.SetEnabled(false);
    EXPECT_EQ(stateOf(ODS_SELECTED), zbsDisabled);

    TZelButton small;
    small.CreateHandle(host.Handle(), 101, {100, 10, 114, 50}, ""); // 14 wide
    small.SetSkinner(&skinner);
    small.SetButtonStyle(true);
    // 114 - 100 = 14 wide: at this width the focus rectangle is left out and every pixel keeps the
    // skin's grey.
    EXPECT_TRUE(Except(Face(small, ODS_FOCUS), focusedSkin).empty());
}

TEST_F(ButtonFaceTest, ATransparentSkinHasTheParentPaintedFirst) {
    struct : RecordingSkinner {
        void PaintSkin(TCanvas& canvas, const TRect&, TZelBtnState) override {
            // Nothing has been painted by the skin yet, so this pixel is what the parent's drawing
            // left there.
            under = pixels::FromColorRef(canvas.Pixel(0, 0)); // what lies under the skin
        }
        std::uint32_t under = 0;
    } seeing;
    seeing.transparent = true;
    button.SetSkinner(&seeing);
    Face(button, 0);
    EXPECT_EQ(seeing.under, Rgb(255, 255, 255)) << "the host's white background";
}

TEST_F(ButtonFaceTest, ContentsThatFailStillLeaveTheFaceOnTheScreen) {
    struct Failing : TZelBitBtn {
        // Throws after the frame has been started, to see what DrawItem has painted by then.
        void DrawContents(const DRAWITEMSTRUCT&) override { throw std::runtime_error("contents"); }
    } failing;
    failing.CreateHandle(host.Handle(), 102, {10, 50, 79, 75}, "");
    TBitmap target(69, 25);
    // Red first, so any pixel that is not red afterwards was painted by DrawItem before the
    // exception left it.
    pixels::Fill(target, kRed);
    EXPECT_THROW(failing.DrawItem(ButtonDrawItem(failing.Handle(), target.DC(), 0)), std::runtime_error);
    // The face fill and the raised edge are in place even though the contents threw.
    EXPECT_EQ(At(target, 34, 12), face);
    EXPECT_EQ(At(target, 0, 0), SysColor(COLOR_3DLIGHT));
}

} // namespace
} // namespace tarnelo
