#include "controls/drawing/Canvas.h"

#include "controls/drawing/Bitmap.h"
#include "platform/win32/Utf16.h"

#include <algorithm>
#include <string>

namespace tarnelo {

COLORREF ColorToRGB(TColor color) {
    if (color == clNone || color == clDefault) {
        return CLR_INVALID;
    }
    if (IsSystemColor(color)) {
        return ::GetSysColor(SystemColorIndex(color));
    }
    return static_cast<COLORREF>(color) & 0x00FFFFFF;
}

std::optional<COLORREF> KeyColor(TColor color) {
    if (color == clNone || color == clDefault) {
        return std::nullopt;
    }
    return ColorToRGB(color);
}

TCanvas::TCanvas(HDC dc, TBitmap* owner) noexcept
    : dc_(dc), owner_(owner), colors_(dc), fontSlot_(dc), penSlot_(dc), brushSlot_(dc) {}

// The slots put the DC's objects back (in reverse order of declaration), then the saved colours return.
TCanvas::~TCanvas() = default;

void TCanvas::SetFont(const TFont& font) {
    // The system font is made again only when more than the colour changed: creating one costs more than
    // drawing a caption.
    TFont sameColor = font_;
    sameColor.Color = font.Color;
    if (fontSlot_.get() != nullptr && sameColor == font) {
        SetFontColor(font.Color);
        return;
    }
    font_ = font;
    if (font.Handle != nullptr) {
        fontSlot_.SelectStock(static_cast<HFONT>(font.Handle));
        SetFontColor(font.Color);
        return;
    }
    LOGFONTW lf{};
    lf.lfHeight = font.Height;
    lf.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font.Italic;
    lf.lfUnderline = font.Underline;
    lf.lfStrikeOut = font.StrikeOut;
    lf.lfCharSet = static_cast<BYTE>(font.Charset);
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = font.Quality == TFontQuality::fqNonAntialiased ? NONANTIALIASED_QUALITY
                   : font.Quality == TFontQuality::fqAntialiased  ? ANTIALIASED_QUALITY
                                                                  : DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::wstring face = win32::Widen(font.Name);
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    fontSlot_.Select(win32::unique_hfont(::CreateFontIndirectW(&lf)));
    SetFontColor(font.Color);
}

void TCanvas::SetFontColor(TColor color) {
    font_.Color = color;
    ::SetTextColor(dc_, ColorToRGB(color));
}

void TCanvas::SetPen(TColor color, int width) {
    penSlot_.Select(win32::unique_hpen(::CreatePen(PS_SOLID, width, ColorToRGB(color))));
}

void TCanvas::SetBrush(TColor color) {
    brushColor_ = color;
    brushStyle_ = TBrushStyle::bsSolid;
    SelectBrush();
}

void TCanvas::SetBrushStyle(TBrushStyle style) {
    brushStyle_ = style;
    SelectBrush();
}

void TCanvas::SelectBrush() {
    if (brushStyle_ == TBrushStyle::bsClear) {
        brushSlot_.SelectStock(::GetStockObject(NULL_BRUSH));
        ::SetBkMode(dc_, TRANSPARENT);
        return;
    }
    const COLORREF rgb = ColorToRGB(brushColor_);
    brushSlot_.Select(win32::unique_hbrush(::CreateSolidBrush(rgb)));
    ::SetBkColor(dc_, rgb);
    ::SetBkMode(dc_, OPAQUE);
}

void TCanvas::FillRect(const TRect& rect) {
    if (brushStyle_ == TBrushStyle::bsClear) {
        return;
    }
    if (brushSlot_.get() == nullptr) {
        SelectBrush();
    }
    const RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
    ::FillRect(dc_, &r, brushSlot_.get());
}

TSize TCanvas::TextExtent(std::string_view text) const {
    return TextExtent(std::wstring_view(win32::Widen(text)));
}

TSize TCanvas::TextExtent(std::wstring_view text) const {
    SIZE size{};
    ::GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &size);
    return {size.cx, size.cy};
}

int TCanvas::DrawText(std::string_view text, TRect& rect, unsigned flags) {
    return DrawText(std::wstring_view(win32::Widen(text)), rect, flags);
}

int TCanvas::DrawText(std::wstring_view text, TRect& rect, unsigned flags) {
    RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
    const int height = ::DrawTextW(dc_, text.data(), static_cast<int>(text.size()), &r, flags);
    rect = {r.left, r.top, r.right, r.bottom};
    return height;
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
    const std::wstring wide = win32::Widen(text);
    ::TextOutW(dc_, x, y, wide.c_str(), static_cast<int>(wide.size()));
}

COLORREF TCanvas::Pixel(int x, int y) const {
    return ::GetPixel(dc_, x, y);
}

namespace {

// A memory DC with a bitmap of our own selected, both released (bitmap deselected first) at the end.
struct MemoryBitmap {
    explicit MemoryBitmap(HDC compatible) : dc(::CreateCompatibleDC(compatible)), slot(dc.get()) {}
    win32::unique_hdc dc;
    GdiSlot<win32::unique_hbitmap> slot;
};

// Raster operation "destination AND NOT source".
constexpr DWORD kDSna = 0x00220326;

} // namespace

void TransparentStretch(HDC dest, int x, int y, int w, int h, HDC source, int sx, int sy, int sw, int sh,
                        std::optional<COLORREF> key) {
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) {
        return;
    }
    const StretchModeGuard wholePixels(dest, COLORONCOLOR);
    if (!key) {
        if (w == sw && h == sh) {
            ::BitBlt(dest, x, y, w, h, source, sx, sy, SRCCOPY);
        } else {
            ::StretchBlt(dest, x, y, w, h, source, sx, sy, sw, sh, SRCCOPY);
        }
        return;
    }

    // Mask: the key colour white, every other pixel black (colour to monochrome goes by the source's background).
    MemoryBitmap mask(dest);
    mask.slot.Select(win32::unique_hbitmap(::CreateBitmap(sw, sh, 1, 1, nullptr)));
    {
        SavedColors sourceColors(source);
        ::SetBkColor(source, *key);
        ::BitBlt(mask.dc.get(), 0, 0, sw, sh, source, sx, sy, SRCCOPY);
    }

    // Image: the source block with the key pixels black, so that OR-ing it adds nothing there. Monochrome to
    // colour goes by the destination's colours: black for 0, white for 1.
    MemoryBitmap image(dest);
    image.slot.Select(CreateColorBitmap(dest, sw, sh));
    ::BitBlt(image.dc.get(), 0, 0, sw, sh, source, sx, sy, SRCCOPY);
    ::SetTextColor(image.dc.get(), RGB(0, 0, 0));
    ::SetBkColor(image.dc.get(), RGB(255, 255, 255));
    ::BitBlt(image.dc.get(), 0, 0, sw, sh, mask.dc.get(), 0, 0, kDSna);

    // Clear the destination where the opaque pixels go, then lay them in.
    SavedColors destColors(dest);
    ::SetTextColor(dest, RGB(0, 0, 0));
    ::SetBkColor(dest, RGB(255, 255, 255));
    ::StretchBlt(dest, x, y, w, h, mask.dc.get(), 0, 0, sw, sh, SRCAND);
    ::StretchBlt(dest, x, y, w, h, image.dc.get(), 0, 0, sw, sh, SRCPAINT);
}

} // namespace tarnelo
