#pragma once

// Numbers in decimal through one of the standard library's conversions, the one for unsigned long long: std::to_string
// of each integer type is a function of its own, and the unsigned ones bring a table of digits each.

#include <string>

namespace tarnelo {

inline std::string Decimal(unsigned long long value) {
    return std::to_string(value);
}

// A minus sign before the magnitude, through the same conversion.
inline std::string SignedDecimal(long long value) {
    return value < 0 ? '-' + Decimal(0ULL - static_cast<unsigned long long>(value)) : Decimal(value);
}

} // namespace tarnelo
