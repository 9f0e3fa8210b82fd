#pragma once

// Helpers for tests that draw into 32-bit bitmaps and read the pixels back.

#include "controls/drawing/Bitmap.h"
#include "controls/drawing/Geometry.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <set>
#include <utility>

namespace tarnelo::pixels {

// A pixel as the rows hold it: 0x00RRGGBB.
constexpr std::uint32_t Rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}
constexpr std::uint32_t Grey(int level) {
    return Rgb(level, level, level);
}
// The same colour as GDI takes it.
constexpr COLORREF ToColorRef(std::uint32_t pixel) {
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}
inline std::uint32_t FromColorRef(COLORREF c) {
    return Rgb(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline std::uint32_t SysColor(int index) {
    return FromColorRef(::GetSysColor(index));
}

// The colour of a pixel, bits 24-31 left out.
inline std::uint32_t At(const TBitmap& bitmap, int x, int y) {
    ::GdiFlush();
    return bitmap.ScanLine(y)[static_cast<std::size_t>(x)] & 0x00FFFFFF;
}

inline void Set(TBitmap& bitmap, int x, int y, std::uint32_t pixel) {
    ::GdiFlush();
    bitmap.ScanLine(y)[static_cast<std::size_t>(x)] = pixel;
}

inline void Fill(TBitmap& bitmap, std::uint32_t pixel) {
    ::GdiFlush();
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (auto& p : bitmap.ScanLine(y)) {
            p = pixel;
        }
    }
}

// Every pixel from a function of its position.
inline void Paint(TBitmap& bitmap, const std::function<std::uint32_t(int, int)>& pixel) {
    ::GdiFlush();
    for (int y = 0; y < bitmap.Height(); ++y) {
        auto row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            row[static_cast<std::size_t>(x)] = pixel(x, y);
        }
    }
}

using Points = std::set<std::pair<int, int>>;

// The places of the pixels of exactly this colour.
inline Points Where(const TBitmap& bitmap, std::uint32_t pixel) {
    Points points;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            if (At(bitmap, x, y) == pixel) {
                points.insert({x, y});
            }
        }
    }
    return points;
}

// The places of the pixels that differ from the colour.
inline Points Except(const TBitmap& bitmap, std::uint32_t pixel) {
    Points points;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            if (At(bitmap, x, y) != pixel) {
                points.insert({x, y});
            }
        }
    }
    return points;
}

inline Points Moved(const Points& points, int dx, int dy) {
    Points moved;
    for (const auto& [x, y] : points) {
        moved.insert({x + dx, y + dy});
    }
    return moved;
}

// The smallest rectangle around the points (right and bottom exclusive).
inline TRect Bounds(const Points& points) {
    TRect r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const auto& [x, y] : points) {
        r.Left = std::min(r.Left, x);
        r.Top = std::min(r.Top, y);
        r.Right = std::max(r.Right, x + 1);
        r.Bottom = std::max(r.Bottom, y + 1);
    }
    return r;
}

} // namespace tarnelo::pixels

namespace tarnelo {
inline void PrintTo(const TRect& r, std::ostream* os) {
    *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}
} // namespace tarnelo
