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

// The front bitmap: the background with the glyph laid over it as the canvas would draw it (the key colour of a
// transparent glyph left out). A 32-bit glyph is copied row by row: the mask-and-merge of a transparent GDI
// copy creates two bitmaps and two DCs, which costs far more than the shading itself.
void LayGlyph(TBitmap& front, const TBitmap& back, const TBitmap& glyph, int w, int h) {
    if (glyph.PixelFormat() != TPixelFormat::pf32bit) {
        ::BitBlt(front.DC(), 0, 0, w, h, back.DC(), 0, 0, SRCCOPY);
        front.Canvas().Draw(0, 0, glyph);
        ::GdiFlush();
        return;
    }
    ::GdiFlush();
    const std::optional<COLORREF> key = glyph.Transparent ? KeyColor(glyph.TransparentColor()) : std::nullopt;
    // A COLORREF holds red in its low byte, a row pixel blue.
    const std::uint32_t keyPixel = key ? (GetRValue(*key) << 16 | GetGValue(*key) << 8 | GetBValue(*key)) : 0;
    for (int row = 0; row < h; ++row) {
        const auto source = glyph.ScanLine(row);
        const auto under = back.ScanLine(row);
        const auto target = front.ScanLine(row);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t pixel = source[x];
            target[x] = key && (pixel & kColorBits) == keyPixel ? under[x] : pixel;
        }
    }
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
    TBitmap& front = work.front;
    back.SetSize(w, h);
    front.SetSize(w, h);
    if (back.Empty() || front.Empty()) {
        return; // the system refused the memory
    }

    ::BitBlt(back.DC(), 0, 0, w, h, canvas.Handle(), rect.Left, rect.Top, SRCCOPY);
    LayGlyph(front, back, bitmap, w, h);
    for (int row = 0; row < h; ++row) {
        ShadeRow(back.ScanLine(row), front.ScanLine(row), shade);
    }
    ::BitBlt(canvas.Handle(), rect.Left, rect.Top, w, h, back.DC(), 0, 0, SRCCOPY);
}

} // namespace tarnelo
