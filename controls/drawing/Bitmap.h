#pragma once

// A bitmap with its own memory device context, in which it stays selected for its whole life, and a canvas over
// that DC. A 32-bit bitmap is a top-down DIB section whose rows can be read and written as 32-bit pixels (blue in
// bits 0-7, green 8-15, red 16-23); a device bitmap has the display's format.

#include "controls/drawing/Canvas.h"
#include "controls/drawing/Color.h"
#include "controls/drawing/DcGuards.h"
#include "platform/win32/Handles.h"

#include <windows.h>

#include <cstdint>
#include <span>

namespace tarnelo {

enum class TPixelFormat { pfDevice, pf32bit };

// Automatic: the key colour of a transparent bitmap is its bottom-left pixel. Fixed: the colour set.
enum class TTransparentMode { tmAuto, tmFixed };

// A top-down 32-bit DIB section for the DC: exact for every source format and independent of what a DC has
// selected. Its pixels are at *bits when asked for.
win32::unique_hbitmap CreateColorBitmap(HDC dc, int width, int height, std::uint32_t** bits = nullptr);

class TBitmap {
public:
    explicit TBitmap(TPixelFormat format = TPixelFormat::pf32bit);
    TBitmap(int width, int height, TPixelFormat format = TPixelFormat::pf32bit);
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;
    ~TBitmap();

    // A new size: the bitmap is created anew (its pixels undefined) unless the size is the same; 0 wide or high
    // leaves it empty, without a system bitmap.
    void SetSize(int width, int height);
    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }
    bool Empty() const noexcept { return width_ == 0 || height_ == 0; }
    TPixelFormat PixelFormat() const noexcept { return format_; }

    HDC DC() const noexcept { return dc_.get(); }
    HBITMAP Handle() const noexcept { return slot_.get(); }
    TCanvas& Canvas() noexcept { return canvas_; }

    // A row of a 32-bit bitmap, top row first; empty for a device bitmap. Call GdiFlush after drawing with GDI
    // before reading a row.
    std::span<std::uint32_t> ScanLine(int row) noexcept;
    std::span<const std::uint32_t> ScanLine(int row) const noexcept;

    // Copies a bitmap of the system (a resource, an image of a list) into this one at its size.
    void Assign(HBITMAP source);
    // Copies another bitmap, or a block of it, into this one at the block's size and in this one's pixel format;
    // the transparency settings stay this one's. Copied through the source's own DC: a bitmap can be selected
    // into only one DC at a time.
    void Assign(const TBitmap& source);
    void Assign(const TBitmap& source, const TRect& block);

    bool Transparent = false;
    TTransparentMode TransparentMode = TTransparentMode::tmAuto;
    // The key colour: in automatic mode the bottom-left pixel (clNone while empty), else the colour set.
    TColor TransparentColor() const;
    // Sets a fixed key colour.
    void SetTransparentColor(TColor color);

private:
    TPixelFormat format_;
    int width_ = 0;
    int height_ = 0;
    std::uint32_t* bits_ = nullptr;
    TColor fixedKey_ = clNone;
    // Declared in this order so that the canvas puts back its objects and the slot deselects the bitmap before
    // the bitmap and then the DC are deleted.
    win32::unique_hdc dc_;
    GdiSlot<win32::unique_hbitmap> slot_;
    TCanvas canvas_;
};

} // namespace tarnelo
