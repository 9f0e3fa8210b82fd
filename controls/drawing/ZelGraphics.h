#pragma once

// The disabled look of a one-image glyph: the shape of the bitmap in the background's own colours, darkened more
// where the bitmap is darker.

#include "controls/drawing/Bitmap.h"
#include "controls/drawing/Canvas.h"
#include "controls/drawing/Geometry.h"

namespace tarnelo {

// Draws the bitmap at the rectangle's top-left corner, clipped to the smaller of the two sizes, as a shade
// (0 darkest, 1, 2) of what the canvas shows there. A transparent bitmap leaves its key colour out. A shade
// outside 0..2 throws EAssertionFailed before anything is drawn. Uses the library's two shared work bitmaps:
// user-interface thread only.
void DrawDisabledBitmap(TCanvas& canvas, const TRect& rect, const TBitmap& bitmap, int shade);

} // namespace tarnelo
