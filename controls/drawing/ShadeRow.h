#pragma once

// The arithmetic of a disabled glyph: where a glyph pixel differs from the background under it, the background is
// darkened by a factor that follows the glyph pixel's brightness. Pixels are 32-bit words of a device-independent
// bitmap: blue in bits 0-7, green in 8-15, red in 16-23; bits 24-31 carry no colour.

#include <array>
#include <cstdint>
#include <span>

namespace tarnelo {

// Indexed by the shade, 0 (darkest) to 2.
inline constexpr std::array<int, 3> kShadeDivisors{3, 8, 20};
inline constexpr std::array<int, 3> kShadeBases{170, 224, 243};

inline constexpr std::uint32_t kColorBits = 0x00FFFFFF;

// Throws the library's assertion failure unless the shade is 0, 1 or 2.
void CheckShade(int shade);

// Brightness 0..254 of a pixel.
constexpr int Luma(std::uint32_t pixel) {
    const int blue = pixel & 0xFF;
    const int green = (pixel >> 8) & 0xFF;
    const int red = (pixel >> 16) & 0xFF;
    return (76 * red + 150 * green + 29 * blue) >> 8;
}

// The factor (out of 256) by which the background under a pixel of this brightness is darkened.
constexpr int ShadeFactor(int luma, int shade) {
    return luma / kShadeDivisors[shade] + kShadeBases[shade];
}

// ShadeFactor for every brightness, so that a pixel costs a look-up instead of a division.
inline constexpr auto kShadeFactors = [] {
    std::array<std::array<std::uint8_t, 255>, 3> table{};
    for (int shade = 0; shade < 3; ++shade) {
        for (int luma = 0; luma < 255; ++luma) {
            table[shade][luma] = static_cast<std::uint8_t>(ShadeFactor(luma, shade));
        }
    }
    return table;
}();

// The background pixel after a glyph pixel was laid over it. Only the colour bits are compared: a background
// that carries something in bits 24-31 is still "not covered" where the glyph leaves it alone.
constexpr std::uint32_t ShadePixel(std::uint32_t back, std::uint32_t front, int shade) {
    if (((back ^ front) & kColorBits) == 0) {
        return back;
    }
    const std::uint32_t k = kShadeFactors[shade][Luma(front)];
    const std::uint32_t blue = ((back & 0xFF) * k) >> 8;
    const std::uint32_t green = (((back >> 8) & 0xFF) * k) >> 8;
    const std::uint32_t red = (((back >> 16) & 0xFF) * k) >> 8;
    return blue | green << 8 | red << 16;
}

// Key of a glyph row that has no key colour: no pixel's colour bits can equal it.
inline constexpr std::uint32_t kNoKey = 0xFFFFFFFF;

// A glyph row laid over the background and the background shaded under it, in one pass: back[i] becomes
// ShadePixel(back[i], glyph[i]), except where the glyph pixel's colour bits equal the key, which leave back[i] as it
// is. For the first back.size() pixels; glyph holds at least as many.
void ShadeGlyphRow(std::span<std::uint32_t> back, std::span<const std::uint32_t> glyph, std::uint32_t key, int shade);

// One row: back[i] becomes ShadePixel(back[i], front[i]) for the first back.size() pixels.
void ShadeRow(std::span<std::uint32_t> back, std::span<const std::uint32_t> front, int shade);

// The two ways ShadeGlyphRow is done; it takes the vector one where the target has it. The pixel-by-pixel one is
// the reference the vector one is tested against. Neither checks the shade.
void ShadeGlyphRowScalar(std::span<std::uint32_t> back, std::span<const std::uint32_t> glyph, std::uint32_t key,
                         int shade);
#if defined(__SSE2__)
void ShadeGlyphRowSse2(std::span<std::uint32_t> back, std::span<const std::uint32_t> glyph, std::uint32_t key,
                       int shade);
#endif

} // namespace tarnelo
