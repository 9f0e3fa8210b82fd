#include "controls/util/DpiScale.h"

#include <cstdint>
#include <limits>

namespace tarnelo {

int MulDivRound(int value, int numerator, int denominator) {
    if (denominator == 0) {
        return -1;
    }
    const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    const std::int64_t magnitude = product < 0 ? -product : product;
    const std::int64_t divisor = denominator < 0 ? -static_cast<std::int64_t>(denominator) : denominator;
    std::int64_t quotient = (magnitude + divisor / 2) / divisor;
    if ((product < 0) != (denominator < 0)) {
        quotient = -quotient;
    }
    if (quotient > std::numeric_limits<int>::max() || quotient < std::numeric_limits<int>::min()) {
        return -1; // MulDiv's answer to an overflow
    }
    return static_cast<int>(quotient);
}

int ScaleForDpi(int value, int dpi) {
    return ScaleBetweenDpi(value, kDesignDpi, dpi);
}

int ScaleBetweenDpi(int value, int fromDpi, int toDpi) {
    if (fromDpi <= 0) {
        fromDpi = kDesignDpi;
    }
    if (toDpi <= 0) {
        toDpi = kDesignDpi;
    }
    return fromDpi == toDpi ? value : MulDivRound(value, toDpi, fromDpi);
}

int PictureScale(int dpi) {
    int chosen = kPictureScales.front();
    for (const int scale : kPictureScales) {
        // scale / 100 <= dpi / 96, in integers.
        if (static_cast<long long>(scale) * kDesignDpi <= static_cast<long long>(dpi) * 100) {
            chosen = scale;
        }
    }
    return chosen;
}

int PictureLength(int length, int scale) {
    return MulDivRound(length, scale, 100);
}

} // namespace tarnelo
