#pragma once

// The numbers behind the library's push buttons: which face a paint takes and in which state, the frame of the
// plain face, where the caption and the image go, the drop-down arrow, and the cell count of a glyph strip. The
// Win32 side only hands the results to GDI.

#include "controls/drawing/Color.h"
#include "controls/drawing/Geometry.h"
#include "controls/util/DpiScale.h"

#include <array>
#include <cstdint>

namespace tarnelo {

// The face state of a push button, in the order the skinner's bitmaps take (the ordinals are the stored ones).
enum class TZelBtnState : std::uint8_t { zbsNormal, zbsDown, zbsEnter, zbsDisabled, zbsFocused };

// The side of the caption on which a bit button's image stands.
enum class TButtonLayout : std::uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// The bits of an owner-draw request's item state that the buttons read (ODS_SELECTED, ODS_DISABLED, ODS_FOCUS).
inline constexpr unsigned kItemSelected = 0x1;
inline constexpr unsigned kItemDisabled = 0x4;
inline constexpr unsigned kItemFocus = 0x10;

// The push-button part states of the visual style (PBS_NORMAL ... PBS_DEFAULTED).
inline constexpr int kPbsNormal = 1;
inline constexpr int kPbsHot = 2;
inline constexpr int kPbsPressed = 3;
inline constexpr int kPbsDisabled = 4;
inline constexpr int kPbsDefaulted = 5;

enum class TFacePath : std::uint8_t { fpThemed, fpSkinned, fpPlain };

// What decides the face path. A theme that could not be opened (common controls 6 with visual styles off) gives
// the plain face, so that a button never comes out blank.
struct FaceFacts {
    bool ThemeAware = true;
    bool ThemesAvailable = false;
    bool HasTheme = false;
    bool Designing = false;
    bool HasSkinner = false;
};
TFacePath ChooseFacePath(const FaceFacts& facts);

// The visual style's part state: disabled, pressed, keyboard focus, hover, normal, in that order of precedence.
int ThemedPartState(unsigned itemState, bool mouseInControl);

// The skin for a state: not enabled, pressed, hover, default look, normal, in that order.
TZelBtnState SkinState(bool enabled, unsigned itemState, bool mouseInControl, bool defaultLook);

// The pixel lengths below are designed at 96 dpi and scaled to the button's DPI (dpi); at 96 they are as stated.

// A skinned button shows the focus rectangle with the default look and the keyboard focus, when it is more than
// 14 pixels each way.
bool SkinFocusRectangle(bool defaultLook, unsigned itemState, int width, int height, int dpi = kDesignDpi);

struct StateColors {
    TColor Color = clBtnFace;
    TColor ColorFocused = clBtnFace; // while the pointer is over the button
    TColor ColorDown = clBtnFace;
    TColor ColorDisabled = clBtnFace;
};

// The fill of the plain face. The keyboard focus alone never changes it.
TColor PlainFaceColor(const StateColors& colors, bool enabled, unsigned itemState, bool mouseInControl);

// The edge of the plain face, as DrawEdge is asked for it.
enum class TPlainEdge : std::uint8_t {
    peNone,
    peRaised,      // EDGE_RAISED, BF_RECT
    pePressed,     // BDR_RAISEDOUTER, BF_RECT | BF_FLAT | BF_ADJUST
    peFlatPressed, // BDR_SUNKENOUTER, BF_RECT | BF_ADJUST
    peFlatRaised,  // BDR_RAISEDINNER, BF_RECT | BF_ADJUST
};

struct PlainFrame {
    bool Outline = false; // a one-pixel window-frame line around the face, inside which the edge sits
    TPlainEdge Edge = TPlainEdge::peNone;
    bool FocusRectangle = false;
    friend bool operator==(const PlainFrame&, const PlainFrame&) = default;
};

struct PlainFacts {
    bool Enabled = true;
    bool Flat = false;
    bool DefaultLook = false;
    bool MouseInControl = false;
    bool Designing = false;
};
PlainFrame ChoosePlainFrame(const PlainFacts& facts, unsigned itemState);

// A face to paint, as the button stands at one paint: the path chosen, the request's item state and what the
// button knows of itself. The painter takes every choice from it through the functions of this header.
struct ButtonFace {
    TFacePath Path = TFacePath::fpPlain;
    TRect Client;
    unsigned ItemState = 0;
    bool Enabled = true;
    bool MouseInControl = false;
    bool DefaultLook = false;
    bool Flat = false;
    bool Designing = false;
    bool Gradient = false;   // the plain face fades from its state colour to a lighter tint
    bool ArrowShown = false; // a drop-down menu is attached and its arrow wanted
    StateColors Colors;
    int Dpi = kDesignDpi;
};

// The focus rectangle of the plain and skinned faces: the client rectangle inset by 4.
TRect FocusRectangle(const TRect& client, int dpi = kDesignDpi);

// Room taken from the caption's right by the drop-down arrow.
inline constexpr int kArrowRoom = 12;

// Where the base button draws its caption: the client rectangle inset by 4, narrowed for the arrow, and moved by
// one pixel right and down while pressed.
TRect ContentRect(const TRect& client, bool arrowShown, bool pressed, int dpi = kDesignDpi);

// The drop-down arrow: a filled triangle pointing down whose top edge spans from 12 to 6 pixels left of the right
// edge, just above the vertical middle.
std::array<TPoint, 3> ArrowTriangle(const TRect& client, int dpi = kDesignDpi);

// Where a bit button's caption and image go.
struct GlyphPlacement {
    TRect CaptionRect;
    TRect GlyphRect;
    friend bool operator==(const GlyphPlacement&, const GlyphPlacement&) = default;
};

struct GlyphLayoutFacts {
    bool ArrowShown = false;
    bool HasImage = false;
    TPoint GlyphSize; // width and height of the image in use
    TButtonLayout Layout = TButtonLayout::blGlyphLeft;
    int Margin = 2;  // at 96 dpi, as the button stores it
    int Spacing = 4; // at 96 dpi, as the button stores it
    int Dpi = kDesignDpi;
};

// The caption and image rectangles in the client rectangle. Nothing is clipped: an image larger than its room
// overflows it, centred by the same formula, and a negative spacing lets the caption overlap the image.
GlyphPlacement CalcLayout(const TRect& client, const GlyphLayoutFacts& facts);

// The cell count that a glyph of this size gives: width / height when the width is 1 to 4 times the height; 1
// for more cells; the current count when the height is 0 or the width is not a multiple of it.
int NumGlyphsFor(int width, int height, int current);

// The block of the glyph strip that a paint draws: the first cell, or the second for a disabled button whose
// strip has more than one.
TRect GlyphCell(int glyphWidth, int glyphHeight, int numGlyphs, bool disabled);

// A fill a little lighter than the colour (an RGB value, 0x00BBGGRR): halfway to white on every channel. The
// gradient face runs from the state colour down to it.
std::uint32_t LighterTint(std::uint32_t rgb);

} // namespace tarnelo
