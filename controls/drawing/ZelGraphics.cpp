#include "controls/drawing/ZelGraphics.h"

#include "controls/drawing/ShadeRow.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace tarnelo {
namespace {

// The two 32-bit work bitmaps, made on first use (back, then front), never before the program runs, and freed when
// it ends (front, then back); each call sizes them to its area, so their contents do not outlive it.
struct WorkBitmaps {
    TBitmap back{TPixelFormat::pf32bit};
    TBitmap front{TPixelFormat::pf32bit};
};

WorkBitmaps& Work() {
    static WorkBitmaps work;
    return work;
}

// The glyph as the canvas would draw it over the background, for a glyph that is not 32-bit: a 32-bit one is read
// row by row where it lies, with no copy of it laid over the background first.
void LayGlyph(TBitmap& front, const TBitmap& back, const TBitmap& glyph, int w, int h) {
    ::BitBlt(front.DC(), 0, 0, w, h, back.DC(), 0, 0, SRCCOPY);
    front.Canvas().Draw(0, 0, glyph);
}

} // namespace

void DrawDisabledBitmap(TCanvas& canvas, const TRect& rect, const TBitmap& bitmap, int shade) {
    CheckShade(shade);
    const int w = std::min(rect.Width(), bitmap.Width());
    const int h = std::min(rect.Height(), bitmap.Height());
    if (w <= 0 || h <= 0) {
        return; // nothing to draw, and no work bitmap of zero size
    }
    WorkBitmaps& work = Work();
    TBitmap& back = work.back;
    back.SetSize(w, h);
    if (back.Empty()) {
        return; // the system refused the memory
    }
    ::BitBlt(back.DC(), 0, 0, w, h, canvas.Handle(), rect.Left, rect.Top, SRCCOPY);

    if (bitmap.PixelFormat() == TPixelFormat::pf32bit) {
        ::GdiFlush();
        // The key colour of a transparent glyph leaves the background as it is. A COLORREF holds red in its low
        // byte, a row pixel blue.
        const std::optional<COLORREF> key = bitmap.Transparent ? KeyColor(bitmap.TransparentColor()) : std::nullopt;
        const std::uint32_t keyPixel = key ? (GetRValue(*key) << 16 | GetGValue(*key) << 8 | GetBValue(*key)) : kNoKey;
        for (int row = 0; row < h; ++row) {
            ShadeGlyphRow(back.ScanLine(row), bitmap.ScanLine(row), keyPixel, shade);
        }
    } else {
        TBitmap& front = work.front;
        front.SetSize(w, h);
        if (front.Empty()) {
            return;
        }
        LayGlyph(front, back, bitmap, w, h);
        ::GdiFlush();
        for (int row = 0; row < h; ++row) {
            ShadeRow(back.ScanLine(row), front.ScanLine(row), shade);
        }
    }
    ::BitBlt(canvas.Handle(), rect.Left, rect.Top, w, h, back.DC(), 0, 0, SRCCOPY);
}

} // namespace tarnelo
