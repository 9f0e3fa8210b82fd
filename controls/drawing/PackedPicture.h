#pragma once

// The window's pictures as the program stores them: the device-independent bitmap of a .bmp file (its info header,
// colour table and rows, without the file header) packed with a small LZ77 of our own. The pictures are flat
// colours, so they pack to a twentieth of their size; app/res/make_images.py draws and packs them.
//
// A packed picture is the unpacked length (4 bytes, little-endian), then tokens until that length is reached:
//   0x00-0x7E  the next token + 1 bytes, as they stand;
//   0x7F       a run of 128 + n such bytes, n a LEB128 number that follows;
//   0x80-0xFE  a copy of token - 0x80 + 4 bytes from d + 1 bytes back, d a LEB128 number that follows;
//   0xFF       a copy of 131 + n bytes, n a LEB128 number that follows, then d as above.
// A copy may overlap what it writes: one byte back repeats that byte.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tarnelo {

// Larger than any picture the window shows (the logo at 200 % is 70 KB): a longer length is not one of ours.
inline constexpr std::size_t kMaxUnpackedPicture = 1 << 20;

// The unpacked bytes; nothing when the input is not a whole packed picture (cut short, a copy from before the
// start, more bytes than its length says, or trailing bytes).
std::optional<std::vector<std::uint8_t>> UnpackPicture(std::span<const std::uint8_t> packed);

// Where the parts of a device-independent bitmap lie, once its header was checked.
struct DibLayout {
    int width = 0;
    int height = 0;             // rows bottom-up, as the .bmp files store them
    int bitCount = 0;           // 8 (with a colour table) or 24
    std::size_t bitsOffset = 0; // the first row, after the header and the colour table
};

// The layout of an uncompressed, bottom-up bitmap of 8 or 24 bits a pixel whose header, colour table and rows all
// lie within dib; nothing for any other.
std::optional<DibLayout> ReadDibLayout(std::span<const std::uint8_t> dib);

} // namespace tarnelo
