#include "controls/drawing/ShadeRow.h"
#include "controls/util/ZelAssert.h"

#include <gtest/gtest.h>

#include <cstdint>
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
