#pragma once

// Sizes are designed at 96 dots per inch and scaled to the DPI of the window that shows them, rounded as the
// system rounds (MulDiv). Pictures come drawn for a few scales; a window shows the largest that is not too large.

#include <array>

namespace tarnelo {

inline constexpr int kDesignDpi = 96;

// The scales, in per cent, that the pictures are drawn for.
inline constexpr std::array<int, 4> kPictureScales{100, 125, 150, 200};

// value * numerator / denominator, rounded half away from zero as MulDiv does; -1 for a zero denominator, as
// MulDiv gives, and the result is clamped to int.
int MulDivRound(int value, int numerator, int denominator);

// A length designed at 96 dpi, at the given DPI. A DPI of 0 or below (a failed query) counts as 96.
int ScaleForDpi(int value, int dpi);

// A length at one DPI, at another (a font height that the system gives at its own DPI, for a window's DPI).
int ScaleBetweenDpi(int value, int fromDpi, int toDpi);

// The picture scale (one of kPictureScales) for the given DPI: the largest whose pictures are no larger than the
// DPI's own scale, and 100 below 96 dpi.
int PictureScale(int dpi);

// A picture's length at 100 %, at the given picture scale.
int PictureLength(int length, int scale);

} // namespace tarnelo
