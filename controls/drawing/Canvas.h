#pragma once

// A canvas over a device context that it does not own: it creates the font, pen and brush it draws with, selects
// them in place of the DC's own, and at its end puts back the DC's objects, text colour and background mode
// before deleting its own. Every GDI object the controls draw with is made here or by TBitmap.

#include "controls/drawing/Color.h"
#include "controls/drawing/DcGuards.h"
#include "controls/drawing/Font.h"
#include "controls/drawing/Geometry.h"
#include "platform/win32/Handles.h"

#include <windows.h>

#include <optional>
#include <string_view>

namespace tarnelo {

class TBitmap;

// The RGB value of a colour: system colours through GetSysColor. clNone and clDefault name no colour and give
// CLR_INVALID, which GDI refuses as a colour.
COLORREF ColorToRGB(TColor color);

// The RGB value of a key colour for a transparent copy, or none when the colour selects no pixel (clNone,
// clDefault).
std::optional<COLORREF> KeyColor(TColor color);

struct TSize {
    int cx = 0;
    int cy = 0;
};

enum class TBrushStyle { bsSolid, bsClear };

class TCanvas {
public:
    // Owner: the bitmap whose own canvas this is, if any.
    explicit TCanvas(HDC dc, TBitmap* owner = nullptr) noexcept;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;
    ~TCanvas();

    HDC Handle() const noexcept { return dc_; }
    // The bitmap this canvas draws into, when it is a bitmap's own canvas.
    TBitmap* Bitmap() const noexcept { return owner_; }

    // Takes every attribute of the font and creates the system font anew; its colour becomes the text colour.
    void SetFont(const TFont& font);
    const TFont& Font() const noexcept { return font_; }
    // The text colour alone; the font object stays.
    void SetFontColor(TColor color);

    // A solid pen.
    void SetPen(TColor color, int width);
    // A solid brush of the colour; text is then drawn on the brush colour.
    void SetBrush(TColor color);
    // Clear: no fill and text without background. Solid: the brush colour last set (white at first).
    void SetBrushStyle(TBrushStyle style);
    TBrushStyle BrushStyle() const noexcept { return brushStyle_; }
    TColor BrushColor() const noexcept { return brushColor_; }

    void FillRect(const TRect& rect);
    // Single line, unrotated, in the current font.
    TSize TextExtent(std::string_view text) const;
    TSize TextExtent(std::wstring_view text) const;
    // DrawText with the given flags; with DT_CALCRECT the rectangle is set to the text's. Returns the height.
    int DrawText(std::string_view text, TRect& rect, unsigned flags);
    int DrawText(std::wstring_view text, TRect& rect, unsigned flags);
    void TextOut(int x, int y, std::string_view text);

    // The bitmap at (x, y), unscaled; a transparent bitmap leaves out its key colour.
    void Draw(int x, int y, const TBitmap& bitmap);
    // The whole bitmap stretched over the rectangle, opaque.
    void StretchDraw(const TRect& rect, const TBitmap& bitmap);
    COLORREF Pixel(int x, int y) const;

    // The canvas's lock, held while a painter draws on it: a count, since everything that draws runs on the
    // user-interface thread. It may be taken again; it is free once every Lock has had its Unlock.
    void Lock() noexcept { ++lockCount_; }
    void Unlock() noexcept { --lockCount_; }
    int LockCount() const noexcept { return lockCount_; }

private:
    void SelectBrush();

    HDC dc_;
    TBitmap* owner_;
    TFont font_;
    TColor brushColor_ = clWhite;
    TBrushStyle brushStyle_ = TBrushStyle::bsSolid;
    SavedColors colors_;
    GdiSlot<win32::unique_hfont> fontSlot_;
    GdiSlot<win32::unique_hpen> penSlot_;
    GdiSlot<win32::unique_hbrush> brushSlot_;
    int lockCount_ = 0;
};

// Holds a canvas's lock for a scope, also when the scope is left by an exception.
class TCanvasLock {
public:
    explicit TCanvasLock(TCanvas& canvas) : canvas_(canvas) { canvas_.Lock(); }
    TCanvasLock(const TCanvasLock&) = delete;
    TCanvasLock& operator=(const TCanvasLock&) = delete;
    ~TCanvasLock() { canvas_.Unlock(); }

private:
    TCanvas& canvas_;
};

// Copies the source block (sw x sh at sx, sy of source) onto the destination rectangle (w x h at x, y), stretched
// by deleting or repeating whole pixels, and leaves out the source pixels of the key colour. The mask and the image
// are stretched by the same rule, so the result is exact at every size, shrinking too; the source is not touched.
// Without a key the block is copied opaque. Empty blocks draw nothing.
void TransparentStretch(HDC dest, int x, int y, int w, int h, HDC source, int sx, int sy, int sw, int sh,
                        std::optional<COLORREF> key);

} // namespace tarnelo
