#include "controls/drawing/ZelGraphics.h"

#include "controls/drawing/ShadeRow.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace tarnelo {
namespace {

// The two 32-bit work bitmaps, made on first use (back, then front), never before the program runs, and freed when
// it ends (front, then back); each call sizes them to its area, so their contents do not outlive it. Painting is
// the window's thread's alone, so the first use needs no guard: the pointer is a static that the program starts
// with.
struct WorkBitmaps {
    TBitmap back{TPixelFormat::pf32bit};
    TBitmap front{TPixelFormat::pf32bit};
};

std::unique_ptr<WorkBitmaps> work;

WorkBitmaps& Work() {
    if (!work) {
        work = std::make_unique<WorkBitmaps>();
    }
    return *work;
}

// The glyph as the canvas would draw it over the background, for a glyph that is not 32-bit: a 32-bit one is read
// row by row where it lies, with no copy of it laid over the background first.
void LayGlyph(TBitmap& front, const TBitmap& back, const TBitmap& glyph, int w, int h) {
    ::BitBlt(front.DC(), 0, 0, w, h, back.DC(), 0, 0, SRCCOPY);
    front.Canvas().Draw(0, 0, glyph);
}

// The canvas's own pixels under the rectangle, when the canvas is a 32-bit bitmap's own and the rectangle lies there
// as it is (no offset or scaling of its coordinates, nothing of it clipped): the shading then works on them in
// place, without copying them out and back. None otherwise.
TBitmap* DirectTarget(TCanvas& canvas, const TRect& rect, int w, int h) {
    TBitmap* target = canvas.Bitmap();
    if (target == nullptr || target->PixelFormat() != TPixelFormat::pf32bit) {
        return nullptr;
    }
    const HDC dc = canvas.Handle();
    POINT viewport{};
    POINT window{};
    RECT clip{};
    if (::GetMapMode(dc) != MM_TEXT || !::GetViewportOrgEx(dc, &viewport) || !::GetWindowOrgEx(dc, &window) ||
        viewport.x != 0 || viewport.y != 0 || window.x != 0 || window.y != 0 ||
        ::GetClipBox(dc, &clip) != SIMPLEREGION) {
        return nullptr;
    }
    const bool inside = rect.Left >= std::max<LONG>(clip.left, 0) && rect.Top >= std::max<LONG>(clip.top, 0) &&
                        rect.Left + w <= std::min<LONG>(clip.right, target->Width()) &&
                        rect.Top + h <= std::min<LONG>(clip.bottom, target->Height());
    return inside ? target : nullptr;
}

// A 32-bit glyph's key: its colour bits, or none that a pixel can equal. A COLORREF holds red in its low byte, a
// row pixel blue.
std::uint32_t GlyphKey(const TBitmap& glyph) {
    const std::optional<COLORREF> key = glyph.Transparent ? KeyColor(glyph.TransparentColor()) : std::nullopt;
    return key ? (GetRValue(*key) << 16 | GetGValue(*key) << 8 | GetBValue(*key)) : kNoKey;
}

// Lays a 32-bit glyph over the background rows that `rows(row)` gives and shades them, in one pass; the key colour
// of a transparent glyph leaves the background as it is.
template <typename Rows> void ShadeUnderGlyph(Rows rows, const TBitmap& glyph, int h, int shade) {
    ::GdiFlush();
    const std::uint32_t key = GlyphKey(glyph);
    for (int row = 0; row < h; ++row) {
        ShadeGlyphRow(rows(row), glyph.ScanLine(row), key, shade);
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
    const bool glyph32 = bitmap.PixelFormat() == TPixelFormat::pf32bit;
    if (TBitmap* target = glyph32 ? DirectTarget(canvas, rect, w, h) : nullptr) {
        const auto left = static_cast<std::size_t>(rect.Left);
        const auto width = static_cast<std::size_t>(w);
        ShadeUnderGlyph([&](int row) { return target->ScanLine(rect.Top + row).subspan(left, width); }, bitmap, h,
                        shade);
        return;
    }

    WorkBitmaps& work = Work();
    TBitmap& back = work.back;
    back.SetSize(w, h);
    if (back.Empty()) {
        return; // the system refused the memory
    }
    ::BitBlt(back.DC(), 0, 0, w, h, canvas.Handle(), rect.Left, rect.Top, SRCCOPY);
    if (glyph32) {
        ShadeUnderGlyph([&](int row) { return back.ScanLine(row); }, bitmap, h, shade);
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
