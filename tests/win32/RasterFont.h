#pragma once

// A raster font made in memory for the tests: Wine installs no raster fonts without its font package, and the
// rotated caption must be shown to cope with one. The font is a Windows 3 FNT file (version 2), fixed pitch,
// 6 x 10 pixels, every character from space to '~' a hollow box; it is added for this process only.

#include "platform/win32/Handles.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tarnelo::raster_font {

inline constexpr wchar_t kFace[] = L"TarneloRaster";
inline constexpr int kWidth = 6;
inline constexpr int kHeight = 10;

inline std::vector<std::uint8_t> MakeFnt() {
    constexpr int first = 0x20;
    constexpr int last = 0x7E;
    constexpr int glyphs = last - first + 2; // one more as the end marker
    constexpr int headerSize = 118;
    constexpr int tableSize = glyphs * 4;
    constexpr int bitsOffset = headerSize + tableSize;
    constexpr int faceOffset = bitsOffset + glyphs * kHeight;
    const std::string face = "TarneloRaster";
    const int size = faceOffset + static_cast<int>(face.size()) + 1;

    std::vector<std::uint8_t> fnt;
    const auto byte = [&](int v) { fnt.push_back(static_cast<std::uint8_t>(v)); };
    const auto word = [&](int v) {
        byte(v & 0xFF);
        byte((v >> 8) & 0xFF);
    };
    const auto dword = [&](int v) {
        word(v & 0xFFFF);
        word((v >> 16) & 0xFFFF);
    };
    word(0x0200); // version
    dword(size);  // file size
    for (int i = 0; i < 60; ++i) {
        byte(0); // copyright
    }
    word(0);           // raster
    word(8);           // points
    word(96);          // vertical resolution
    word(96);          // horizontal resolution
    word(8);           // ascent
    word(0);           // internal leading
    word(0);           // external leading
    byte(0);           // italic
    byte(0);           // underline
    byte(0);           // strike-out
    word(400);         // weight
    byte(0);           // ANSI character set
    word(kWidth);      // pixel width (fixed pitch)
    word(kHeight);     // pixel height
    byte(0x30);        // modern family, fixed pitch
    word(kWidth);      // average width
    word(kWidth);      // maximum width
    byte(first);       // first character
    byte(last);        // last character
    byte('?' - first); // default character
    byte(0);           // break character (space)
    word(glyphs);      // bytes per row
    dword(0);          // device name
    dword(faceOffset);
    dword(0); // bits pointer
    dword(bitsOffset);
    byte(0); // reserved
    for (int i = 0; i < glyphs; ++i) {
        word(kWidth);
        word(bitsOffset + i * kHeight);
    }
    for (int i = 0; i < glyphs; ++i) {
        // One byte column of 10 rows, the leftmost pixel in the top bit: a box 6 wide with its top and bottom rows.
        for (int row = 0; row < kHeight; ++row) {
            byte(row == 0 || row == kHeight - 1 ? 0xFC : 0x84);
        }
    }
    for (const char c : face) {
        byte(c);
    }
    byte(0);
    return fnt;
}

using unique_font_memory = win32::UniqueHandle<HANDLE, &::RemoveFontMemResourceEx>;

// Adds the font to this process; an empty handle when the system refused it.
inline unique_font_memory AddRasterFont() {
    std::vector<std::uint8_t> fnt = MakeFnt();
    DWORD count = 0;
    return unique_font_memory(::AddFontMemResourceEx(fnt.data(), static_cast<DWORD>(fnt.size()), nullptr, &count));
}

} // namespace tarnelo::raster_font
