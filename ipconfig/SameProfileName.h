#pragma once

#include <algorithm>
#include <string_view>

namespace tarnelo {

// Whether two profile names name the same section: the Latin letters match without regard to case, as the profile
// file's section names do; every other character as it is.
inline bool SameProfileName(std::string_view a, std::string_view b) {
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return fold(x) == fold(y); });
}

} // namespace tarnelo
