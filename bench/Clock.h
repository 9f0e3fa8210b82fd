#pragma once

// The benches' clock and middle value.

#include <windows.h>

#include <algorithm>
#include <vector>

namespace tarnelo::bench {

inline double NowMicroseconds() {
    static const double frequency = [] {
        LARGE_INTEGER f{};
        ::QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER t{};
    ::QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1e6 / frequency;
}

inline double NowMilliseconds() {
    return NowMicroseconds() / 1000.0;
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace tarnelo::bench
