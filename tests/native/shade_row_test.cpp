#include "controls/drawing/ShadeRow.h"
#include "controls/util/ZelAssert.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace tarnelo {
namespace {

constexpr std::uint32_t Grey(std::uint32_t level) {
    return level | level << 8 | level << 16;
}
constexpr std::uint32_t kWhite = Grey(255);
constexpr std::uint32_t kBlack = 0;
constexpr std::uint32_t kRed = 0xFF0000; // red sits in bits 16-23 of a row pixel

struct ShadeCase {
    const char* what;
    std::uint32_t back;
    std::uint32_t front;
    int shade;
    std::uint32_t expected;
};

TEST(ShadeRowTest, DarkensTheBackgroundByTheGlyphsBrightness) {
    const ShadeCase cases[] = {
        {"black over white, shade 0", kWhite, kBlack, 0, Grey(169)},
        {"black over white, shade 1", kWhite, kBlack, 1, Grey(223)},
        {"black over white, shade 2", kWhite, kBlack, 2, Grey(242)},
        {"white over grey, shade 0", Grey(128), kWhite, 0, Grey(127)},
        {"white over grey, shade 1", Grey(128), kWhite, 1, Grey(127)},
        {"white over grey, shade 2", Grey(128), kWhite, 2, Grey(127)},
        {"red (luma 75) over white", kWhite, kRed, 0, Grey(194)},
        // Each channel of the background is scaled on its own, truncating: 255*169>>8 etc. for K = 170.
        {"black over a coloured background", 0x0080FF40, kBlack, 0, 0x0055A92A},
        {"a glyph pixel equal to the background", Grey(90), Grey(90), 0, Grey(90)},
        // Bits 24-31 carry no colour: a background with them set is still uncovered where the glyph is the same
        // colour, and a shaded pixel comes out with them clear.
        {"same colour, other top byte", 0xFF000000 | Grey(90), Grey(90), 0, 0xFF000000 | Grey(90)},
        {"shaded pixel clears the top byte", 0xFF000000 | kWhite, kBlack, 0, Grey(169)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShadePixel(c.back, c.front, c.shade), c.expected) << c.what;
    }
}

TEST(ShadeRowTest, LumaAndFactorStayInTheirRanges) {
    EXPECT_EQ(Luma(kBlack), 0);
    EXPECT_EQ(Luma(kWhite), 254);
    EXPECT_EQ(Luma(kRed), 75);
    EXPECT_EQ(Luma(0x00FF00), 149);
    EXPECT_EQ(Luma(0x0000FF), 28);
    const int lowest[] = {170, 224, 243};
    const int highest[] = {254, 255, 255};
    for (int shade = 0; shade <= 2; ++shade) {
        EXPECT_EQ(ShadeFactor(0, shade), lowest[shade]) << shade;
        EXPECT_EQ(ShadeFactor(254, shade), highest[shade]) << shade;
    }
}

TEST(ShadeRowTest, ShadesAWholeRowAndKeepsUncoveredPixels) {
    std::vector<std::uint32_t> back{kWhite, kWhite, Grey(128), kWhite};
    const std::vector<std::uint32_t> front{kBlack, kWhite, kWhite, kRed};
    ShadeRow(back, front, 0);
    EXPECT_EQ(back, (std::vector<std::uint32_t>{Grey(169), kWhite, Grey(127), Grey(194)}));
}

TEST(ShadeRowTest, KeyColoredGlyphPixelsLeaveTheBackground) {
    constexpr std::uint32_t kMagenta = 0xFF00FF;
    std::vector<std::uint32_t> back{kWhite, kWhite, kWhite, Grey(128)};
    // The key is matched on the colour bits alone.
    const std::vector<std::uint32_t> glyph{kMagenta, 0xFF000000 | kMagenta, kBlack, kWhite};
    ShadeGlyphRow(back, glyph, kMagenta, 0);
    EXPECT_EQ(back, (std::vector<std::uint32_t>{kWhite, kWhite, Grey(169), Grey(127)}));
}

#if defined(__SSE2__)
// The vector code against the pixel-by-pixel reference: every shade, rows of every length around the vector width,
// pixels at random (top byte included), some equal to the background and some of the key colour.
TEST(ShadeRowTest, VectorCodeMatchesTheReference) {
    std::mt19937 random(20261217);
    std::uniform_int_distribution<std::uint32_t> anyPixel;
    std::uniform_int_distribution<int> pick(0, 7);
    constexpr std::uint32_t kKey = 0x00FF00FF;
    for (int shade = 0; shade <= 2; ++shade) {
        for (const std::uint32_t key : {kNoKey, kKey}) {
            for (std::size_t width = 0; width <= 67; ++width) {
                std::vector<std::uint32_t> back(width);
                std::vector<std::uint32_t> glyph(width);
                for (std::size_t i = 0; i < width; ++i) {
                    back[i] = anyPixel(random);
                    switch (pick(random)) {
                    case 0:
                        glyph[i] = back[i] ^ 0xFF000000; // same colour
                        break;
                    case 1:
                        glyph[i] = kKey | (anyPixel(random) & 0xFF000000);
                        break;
                    case 2:
                        glyph[i] = (anyPixel(random) & 0xFF000000) | (pick(random) < 4 ? kWhite : kBlack);
                        break;
                    default:
                        glyph[i] = anyPixel(random);
                        break;
                    }
                }
                std::vector<std::uint32_t> expected = back;
                ShadeGlyphRowScalar(expected, glyph, key, shade);
                std::vector<std::uint32_t> actual = back;
                ShadeGlyphRowSse2(actual, glyph, key, shade);
                ASSERT_EQ(actual, expected) << "shade " << shade << ", width " << width << ", key " << key;
            }
        }
    }
}
#endif

// Both row forms against ShadePixel: every glyph brightness over every background level, so that each factor and
// each product is met.
TEST(ShadeRowTest, RowFormsMatchThePixelRule) {
    for (int shade = 0; shade <= 2; ++shade) {
        std::vector<std::uint32_t> back;
        std::vector<std::uint32_t> glyph;
        for (std::uint32_t front = 0; front < 256; ++front) {
            for (std::uint32_t under = 0; under < 256; ++under) {
                back.push_back(Grey(under) ^ 0x00010200);
                glyph.push_back(Grey(front));
            }
        }
        std::vector<std::uint32_t> expected;
        for (std::size_t i = 0; i < back.size(); ++i) {
            expected.push_back(ShadePixel(back[i], glyph[i], shade));
        }
        std::vector<std::uint32_t> scalar = back;
        ShadeGlyphRowScalar(scalar, glyph, kNoKey, shade);
        EXPECT_EQ(scalar, expected) << "shade " << shade;
#if defined(__SSE2__)
        std::vector<std::uint32_t> vector = back;
        ShadeGlyphRowSse2(vector, glyph, kNoKey, shade);
        EXPECT_EQ(vector, expected) << "shade " << shade;
#endif
    }
}

TEST(ShadeRowTest, ShadeOutsideZeroToTwoIsAnAssertionFailure) {
    for (const int shade : {-1, 3}) {
        std::vector<std::uint32_t> back{kWhite};
        const std::vector<std::uint32_t> front{kBlack};
        try {
            ShadeRow(back, front, shade);
            ADD_FAILURE() << "no assertion failure for shade " << shade;
        } catch (const EAssertionFailed& e) {
            EXPECT_STREQ(e.what(), "Assertion failure (ZelGraphics, line 75)");
        }
        EXPECT_EQ(back[0], kWhite) << "the row was touched";
    }
}

} // namespace
} // namespace tarnelo
