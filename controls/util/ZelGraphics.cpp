#include "controls/util/ZelGraphics.h"

#include "controls/util/ShadeRow.h"

#include <algorithm>

namespace tarnelo {
namespace {

// The two 32-bit work bitmaps, made once when the library starts (back, then front) and freed when it ends
// (front, then back); each call sizes them to its area, so their contents do not outlive it.
struct WorkBitmaps {
    TBitmap back{TPixelFormat::pf32bit};
    TBitmap front{TPixelFormat::pf32bit};
};
WorkBitmaps work;

} // namespace

void DrawDisabledBitmap(TCanvas& canvas, const TRect& rect, const TBitmap& bitmap, int shade) {
    CheckShade(shade);
    const int w = std::min(rect.Width(), bitmap.Width());
    const int h = std::min(rect.Height(), bitmap.Height());
    if (w <= 0 || h <= 0) {
        return; // nothing to draw, and no work bitmap of zero size
    }
    TBitmap& back = work.back;
    TBitmap& front = work.front;
    back.SetSize(w, h);
    front.SetSize(w, h);
    if (back.Empty() || front.Empty()) {
        return; // the system refused the memory
    }

    ::BitBlt(back.DC(), 0, 0, w, h, canvas.Handle(), rect.Left, rect.Top, SRCCOPY);
    ::BitBlt(front.DC(), 0, 0, w, h, back.DC(), 0, 0, SRCCOPY);
    front.Canvas().Draw(0, 0, bitmap);
    ::GdiFlush(); // the rows are read directly below
    for (int row = 0; row < h; ++row) {
        ShadeRow(back.ScanLine(row), front.ScanLine(row), shade);
    }
    ::BitBlt(canvas.Handle(), rect.Left, rect.Top, w, h, back.DC(), 0, 0, SRCCOPY);
}

} // namespace tarnelo
