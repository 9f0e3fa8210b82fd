#include "controls/drawing/Bitmap.h"

#include "controls/drawing/DcGuards.h"
#include "platform/win32/Handles.h"

#include <algorithm>
#include <optional>

namespace tarnelo {

win32::unique_hbitmap CreateColorBitmap(HDC dc, int width, int height, std::uint32_t** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down: row 0 is the top row
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    win32::unique_hbitmap bitmap(::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    if (bits != nullptr) {
        *bits = bitmap ? static_cast<std::uint32_t*>(pixels) : nullptr;
    }
    return bitmap;
}

TBitmap::TBitmap(TPixelFormat format)
    : format_(format), dc_(::CreateCompatibleDC(nullptr)), slot_(dc_.get()), canvas_(dc_.get(), this) {}

TBitmap::TBitmap(int width, int height, TPixelFormat format) : TBitmap(format) {
    SetSize(width, height);
}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) {
        return;
    }
    win32::unique_hbitmap bitmap;
    std::uint32_t* bits = nullptr;
    if (width > 0 && height > 0) {
        if (format_ == TPixelFormat::pf32bit) {
            bitmap = CreateColorBitmap(dc_.get(), width, height, &bits);
        } else {
            const win32::WindowDC screen(nullptr);
            bitmap.reset(::CreateCompatibleBitmap(screen.get(), width, height));
        }
    }
    if (bitmap) {
        slot_.Select(std::move(bitmap));
        width_ = width;
        height_ = height;
        bits_ = bits;
    } else {
        // Empty, or the system refused the size: no bitmap of ours stays selected.
        slot_.Restore();
        width_ = 0;
        height_ = 0;
        bits_ = nullptr;
    }
}

std::span<std::uint32_t> TBitmap::ScanLine(int row) noexcept {
    if (bits_ == nullptr || row < 0 || row >= height_) {
        return {};
    }
    return {bits_ + static_cast<std::size_t>(row) * width_, static_cast<std::size_t>(width_)};
}

std::span<const std::uint32_t> TBitmap::ScanLine(int row) const noexcept {
    return const_cast<TBitmap*>(this)->ScanLine(row);
}

void TBitmap::Assign(HBITMAP source) {
    BITMAP info{};
    if (source == nullptr || ::GetObjectW(source, sizeof(info), &info) == 0) {
        SetSize(0, 0);
        return;
    }
    SetSize(info.bmWidth, info.bmHeight);
    const win32::unique_hdc sourceDC(::CreateCompatibleDC(dc_.get()));
    const SelectObjectGuard selected(sourceDC.get(), source);
    ::BitBlt(dc_.get(), 0, 0, width_, height_, sourceDC.get(), 0, 0, SRCCOPY);
}

void TBitmap::Assign(const TBitmap& source) {
    Assign(source, {0, 0, source.Width(), source.Height()});
}

void TBitmap::Assign(const TBitmap& source, const TRect& block) {
    if (&source == this) {
        return;
    }
    SetSize(block.Width(), block.Height());
    if (!Empty()) {
        ::BitBlt(dc_.get(), 0, 0, width_, height_, source.DC(), block.Left, block.Top, SRCCOPY);
    }
}

TColor TBitmap::TransparentColor() const {
    if (TransparentMode == TTransparentMode::tmFixed) {
        return fixedKey_;
    }
    if (Empty()) {
        return clNone;
    }
    if (bits_ != nullptr) {
        ::GdiFlush();
        const std::uint32_t pixel = ScanLine(height_ - 1)[0];
        return Rgb((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }
    return static_cast<TColor>(::GetPixel(dc_.get(), 0, height_ - 1));
}

void TBitmap::SetTransparentColor(TColor color) {
    fixedKey_ = color;
    TransparentMode = TTransparentMode::tmFixed;
}

// A canvas drawing a bitmap lives here, with the bitmap, which owns a canvas of its own.
void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
    if (bitmap.Empty()) {
        return;
    }
    const std::optional<COLORREF> key =
        bitmap.Transparent ? KeyColor(bitmap.TransparentColor()) : std::optional<COLORREF>{};
    TransparentStretch(dc_, x, y, bitmap.Width(), bitmap.Height(), bitmap.DC(), 0, 0, bitmap.Width(), bitmap.Height(),
                       key);
}

void TCanvas::StretchDraw(const TRect& rect, const TBitmap& bitmap) {
    if (bitmap.Empty()) {
        return;
    }
    TransparentStretch(dc_, rect.Left, rect.Top, rect.Width(), rect.Height(), bitmap.DC(), 0, 0, bitmap.Width(),
                       bitmap.Height(), std::nullopt);
}

} // namespace tarnelo
