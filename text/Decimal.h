#pragma once

// Numbers in decimal through two of the standard library's conversions, one for the unsigned and one for the signed:
// std::to_string of each integer type is a function of its own, and the unsigned ones bring a table of digits each.

#include <string>

namespace tarnelo {

inline std::string Decimal(unsigned long long value) {
    return std::to_string(value);
}

inline std::string SignedDecimal(long long value) {
    return std::to_string(value);
}

} // namespace tarnelo
