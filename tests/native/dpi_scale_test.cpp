#include "controls/util/DpiScale.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarnelo {
namespace {

TEST(DpiScaleTest, RoundsHalfAwayFromZeroAsMulDiv) {
    const struct {
        int value, numerator, denominator, expected;
    } cases[] = {
        {25, 144, 96, 38},   // 37.5 goes up
        {-25, 144, 96, -38}, // and down below zero
        {25, -144, 96, -38},
        {25, 144, -96, -38},
        {-25, 144, -96, 38},
        {13, 120, 96, 16},   // 16.25
        {307, 120, 96, 384}, // 383.75
        {0, 144, 96, 0},
        {5, 1, 0, -1}, // MulDiv's answer to a zero divisor
        {std::numeric_limits<int>::max(), 2, 1, -1},
        {std::numeric_limits<int>::max(), 3, 3, std::numeric_limits<int>::max()}, // the product needs 64 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " * " << c.numerator << " / " << c.denominator);
        EXPECT_EQ(MulDivRound(c.value, c.numerator, c.denominator), c.expected);
    }
}

TEST(DpiScaleTest, ScalesDesignedLengthsAndLeavesThemAloneAt96OrAFailedQuery) {
    const struct {
        int value, dpi, expected;
    } cases[] = {
        {307, 96, 307}, {352, 96, 352}, {307, 144, 461}, {352, 144, 528}, {21, 144, 32},
        {4, 120, 5},    {13, 192, 26},  {-11, 144, -17}, {307, 0, 307},   {307, -1, 307},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " at " << c.dpi);
        EXPECT_EQ(ScaleForDpi(c.value, c.dpi), c.expected);
    }
    EXPECT_EQ(ScaleBetweenDpi(-18, 144, 96), -12);
    EXPECT_EQ(ScaleBetweenDpi(-12, 96, 120), -15);
}

TEST(DpiScaleTest, PicksTheLargestPictureScaleNotLargerThanTheDpis) {
    const struct {
        int dpi, scale;
    } cases[] = {
        {72, 100},  {96, 100},  {119, 100}, {120, 125}, {143, 125}, {144, 150},
        {168, 150}, {191, 150}, {192, 200}, {288, 200}, {0, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        EXPECT_EQ(PictureScale(c.dpi), c.scale);
    }
    // The image list's 16 pixels and the logo's 290 x 60 at each scale the pictures are drawn for.
    const struct {
        int scale, image, logoWidth, logoHeight;
    } sizes[] = {{100, 16, 290, 60}, {125, 20, 363, 75}, {150, 24, 435, 90}, {200, 32, 580, 120}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.scale);
        EXPECT_EQ(PictureLength(16, s.scale), s.image);
        EXPECT_EQ(PictureLength(290, s.scale), s.logoWidth);
        EXPECT_EQ(PictureLength(60, s.scale), s.logoHeight);
    }
}

} // namespace
} // namespace tarnelo
