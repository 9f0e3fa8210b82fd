#pragma once

// Drawing functions that the buttons share: the parent's background under a control, and transparent copies of
// a bitmap (unscaled and stretched).

#include "controls/drawing/Bitmap.h"
#include "controls/drawing/Canvas.h"
#include "controls/drawing/Color.h"

#include <windows.h>

namespace tarnelo {

// The registered message by which DrawParentBackground asks a parent whether it paints into the device context
// that WM_PAINT carries in wParam. Our own windows that can hold a button answer it with 1; any other parent
// answers 0 (DefWindowProc) and is asked to paint with WM_PRINTCLIENT instead.
UINT PaintsIntoGivenDCMessage();

// Paints the control's parent into the canvas as it lies under the control: the canvas origin stands for the
// control's top-left corner. A control without a parent draws nothing. The canvas DC's state is kept.
void DrawParentBackground(HWND control, TCanvas& canvas);

// Copies the Width x Height block at (SrcX, SrcY) of the bitmap unscaled to (X, Y) of the DC, leaving out the
// pixels of the key colour: the bitmap's pixel (0, 0) with UseCornerPixel, else TransparentColor (a system colour
// is taken as its RGB value; clNone selects no pixel, so the block is copied opaque). The bitmap is not changed.
void DrawTransparentBitmap(HDC dc, int x, int y, int width, int height, const TBitmap& bitmap, int srcX, int srcY,
                           TColor transparentColor, bool useCornerPixel);

// Stretches the source rectangle of the bitmap onto the destination rectangle of the DC, leaving out the pixels
// of the key colour (chosen as for DrawTransparentBitmap). Exact pixel for pixel, also when shrinking.
void StretchTransparentBitmap(HDC dc, int x, int y, int width, int height, const TBitmap& bitmap, int srcX, int srcY,
                              int srcWidth, int srcHeight, TColor transparentColor, bool useCornerPixel);

} // namespace tarnelo
