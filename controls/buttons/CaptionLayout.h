#pragma once

// The numbers behind a caption's drawing: which copies of the text an effect draws and where, the angle rules,
// the vertical placement of unrotated text and the reference point of rotated text.

#include "controls/buttons/TextPlacement.h"
#include "controls/buttons/ZelTextStyle.h"
#include "controls/drawing/Color.h"
#include "controls/drawing/Geometry.h"

#include <cstdint>
#include <vector>

namespace tarnelo {

// The angle that SetAngle(value) leaves: 0 for 0 and anything outside 1..359, the current angle while rotation
// is not allowed, else the value, snapped to the nearest right angle when only right angles are allowed.
int NextAngle(int value, int current, bool allowRotation, bool rightAnglesOnly);

// The shadow copy's offset from the text for depth D: (-D or +D, -D or +D) by direction.
TPoint ShadowOffset(TZelShadowDirection direction, int depth);

// One copy of the text, drawn in one colour at an offset from the text position.
struct CaptionCopy {
    TColor Color = clBlack;
    int Dx = 0;
    int Dy = 0;
    friend bool operator==(const CaptionCopy&, const CaptionCopy&) = default;
};

struct CaptionEffect {
    TZelTextStyle Style = TZelTextStyle::ztsNormal;
    TColor FontColor = clWindowText;
    TColor ShadowColor = clBtnShadow;
    TZelShadowDirection Direction = TZelShadowDirection::zsdBottomRight;
    int Depth = 2;
};

// The copies in drawing order. Disabled text has one look whatever the effect. The outline effect is one copy in
// the font colour at (0, 0), which the drawing turns into a stroked and filled path.
std::vector<CaptionCopy> CaptionCopies(const CaptionEffect& effect, bool disabled);

// The DrawText alignment flag (DT_LEFT 0, DT_CENTER 1, DT_RIGHT 2) ORed with the caller's flags.
std::uint16_t GetTextFlags(TAlignment alignment, std::uint16_t textFlags);

// The top of unrotated text of the given height: the rectangle's top, centred (truncating) or at its bottom.
int TextTop(const TRect& rect, int textHeight, TTextLayout layout);

// The top-left corner of the unturned text box (TW x TH) around which text turned counter-clockwise by the angle
// is drawn, so that the turned text's bounding box touches the aligned edges of the rectangle.
TPoint RotatedOrigin(const TRect& rect, int textWidth, int textHeight, int angle, TAlignment alignment,
                     TTextLayout layout);

} // namespace tarnelo
