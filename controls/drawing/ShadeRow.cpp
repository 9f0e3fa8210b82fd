#include "controls/drawing/ShadeRow.h"

#include "controls/util/ZelAssert.h"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarnelo {

void CheckShade(int shade) {
    if (shade < 0 || shade > 2) {
        // The unit and line that callers have always seen in this message.
        AssertionFailure("ZelGraphics", 75);
    }
}

namespace {

// The same as ShadePixel for every pixel, written without branches or look-ups and with the shade fixed, so that
// the divisor is a constant.
template <int Shade>
void ShadeGlyphRowScalarWith(std::span<std::uint32_t> back, std::span<const std::uint32_t> glyph, std::uint32_t key) {
    constexpr std::uint32_t divisor = kShadeDivisors[Shade];
    constexpr std::uint32_t base = kShadeBases[Shade];
    std::uint32_t* b = back.data();
    const std::uint32_t* f = glyph.data();
    const std::size_t n = back.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t bp = b[i];
        const std::uint32_t fp = f[i];
        const std::uint32_t luma = (76 * ((fp >> 16) & 0xFF) + 150 * ((fp >> 8) & 0xFF) + 29 * (fp & 0xFF)) >> 8;
        const std::uint32_t k = luma / divisor + base;
        const std::uint32_t shaded =
            (((bp & 0xFF) * k) >> 8) | ((((bp >> 8) & 0xFF) * k) >> 8) << 8 | ((((bp >> 16) & 0xFF) * k) >> 8) << 16;
        const bool keyed = (fp & kColorBits) == key;
        const std::uint32_t covered = 0u - static_cast<std::uint32_t>(((bp ^ fp) & kColorBits) != 0 && !keyed);
        b[i] = (shaded & covered) | (bp & ~covered);
    }
}

#if defined(__SSE2__)

// luma / divisor as (luma * multiplier) >> 16, which the vector code has as one multiply-high of 16-bit lanes.
constexpr int DivisionMultiplier(int divisor) {
    return (65536 + divisor - 1) / divisor;
}

constexpr bool MultiplierDividesEveryLuma(int shade) {
    for (int luma = 0; luma <= 254; ++luma) {
        if ((luma * DivisionMultiplier(kShadeDivisors[shade])) >> 16 != luma / kShadeDivisors[shade]) {
            return false;
        }
    }
    return true;
}
static_assert(MultiplierDividesEveryLuma(0) && MultiplierDividesEveryLuma(1) && MultiplierDividesEveryLuma(2));

// Four pixels at a time. Every product fits an unsigned 16-bit lane: the weighted sum of a luma is at most
// 255 * 255, a channel times its factor too. Four pixels that all keep the background (the key colour around a
// glyph, or the glyph the same as what lies under it) are passed over.
template <int Shade>
void ShadeGlyphRowSse2With(std::span<std::uint32_t> back, std::span<const std::uint32_t> glyph, std::uint32_t key) {
    const __m128i colorBits = _mm_set1_epi32(static_cast<int>(kColorBits));
    const __m128i lowBytes = _mm_set1_epi32(0x00FF00FF);
    const __m128i greenBits = _mm_set1_epi32(0x0000FF00);
    // Per 32-bit lane: (blue, red) and (green, top byte) as 16-bit pairs, weighted and summed by one madd each.
    const __m128i blueRedWeights = _mm_set1_epi32(76 << 16 | 29);
    const __m128i greenWeights = _mm_set1_epi32(150);
    const __m128i multiplier = _mm_set1_epi32(DivisionMultiplier(kShadeDivisors[Shade]));
    const __m128i base = _mm_set1_epi32(kShadeBases[Shade]);
    const __m128i keyPixels = _mm_set1_epi32(static_cast<int>(key));

    std::uint32_t* b = back.data();
    const std::uint32_t* f = glyph.data();
    const std::size_t n = back.size();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i bp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const __m128i fp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(f + i));
        const __m128i frontColor = _mm_and_si128(fp, colorBits);
        const __m128i kept = _mm_or_si128(_mm_cmpeq_epi32(frontColor, keyPixels),
                                          _mm_cmpeq_epi32(_mm_and_si128(bp, colorBits), frontColor));
        if (_mm_movemask_epi8(kept) == 0xFFFF) {
            continue;
        }

        const __m128i blueRed = _mm_and_si128(fp, lowBytes);
        const __m128i greenTop = _mm_and_si128(_mm_srli_epi32(fp, 8), lowBytes);
        const __m128i sum =
            _mm_add_epi32(_mm_madd_epi16(blueRed, blueRedWeights), _mm_madd_epi16(greenTop, greenWeights));
        const __m128i k = _mm_add_epi32(_mm_mulhi_epu16(_mm_srli_epi32(sum, 8), multiplier), base);
        // The factor in both 16-bit halves of its pixel: blue and red times it in one multiply, green and the top
        // byte in another, whose green product already sits in bits 8-15 once shifted down by 8.
        const __m128i kk = _mm_or_si128(k, _mm_slli_epi32(k, 16));
        const __m128i shadedBlueRed = _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(bp, lowBytes), kk), 8);
        const __m128i shadedGreen =
            _mm_and_si128(_mm_mullo_epi16(_mm_and_si128(_mm_srli_epi32(bp, 8), lowBytes), kk), greenBits);
        const __m128i shaded = _mm_or_si128(shadedBlueRed, shadedGreen);

        const __m128i result = _mm_or_si128(_mm_and_si128(kept, bp), _mm_andnot_si128(kept, shaded));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(b + i), result);
    }
    ShadeGlyphRowScalarWith<Shade>(back.subspan(i), glyph.subspan(i), key);
}

#endif

} // namespace

void ShadeGlyphRowScalar(std::span<std::uint32_t> back, std::span<const std::uint32_t> glyph, std::uint32_t key,
                         int shade) {
    switch (shade) {
    case 0:
        ShadeGlyphRowScalarWith<0>(back, glyph, key);
        break;
    case 1:
        ShadeGlyphRowScalarWith<1>(back, glyph, key);
        break;
    default:
        ShadeGlyphRowScalarWith<2>(back, glyph, key);
        break;
    }
}

#if defined(__SSE2__)
void ShadeGlyphRowSse2(std::span<std::uint32_t> back, std::span<const std::uint32_t> glyph, std::uint32_t key,
                       int shade) {
    switch (shade) {
    case 0:
        ShadeGlyphRowSse2With<0>(back, glyph, key);
        break;
    case 1:
        ShadeGlyphRowSse2With<1>(back, glyph, key);
        break;
    default:
        ShadeGlyphRowSse2With<2>(back, glyph, key);
        break;
    }
}
#endif

void ShadeGlyphRow(std::span<std::uint32_t> back, std::span<const std::uint32_t> glyph, std::uint32_t key, int shade) {
    CheckShade(shade);
#if defined(__SSE2__)
    ShadeGlyphRowSse2(back, glyph, key, shade);
#else
    ShadeGlyphRowScalar(back, glyph, key, shade);
#endif
}

void ShadeRow(std::span<std::uint32_t> back, std::span<const std::uint32_t> front, int shade) {
    ShadeGlyphRow(back, front, kNoKey, shade);
}

} // namespace tarnelo
