// Times what the window's pictures cost at start-up: unpacking a packed picture into a bitmap (LoadPackedBitmap)
// against LoadImage of the same picture as a bitmap resource, for the logo and the image strip at each scale. Prints
// the median microseconds of each and their ratio. Asserts nothing.
//   picture_bench.exe [rounds]
#include "app/res/resource.h"
#include "bench/Clock.h"
#include "controls/drawing/PackedBitmap.h"
#include "platform/win32/Handles.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace tarnelo;

constexpr int kBitmapOf = 9000; // the bitmap of a packed picture (tests/win32/tools/pictures.rc)

template <typename Load> double MedianMicroseconds(int rounds, Load load) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const double start = bench::NowMicroseconds();
        const win32::unique_hbitmap bitmap = load();
        ::GdiFlush();
        times.push_back(bench::NowMicroseconds() - start);
        if (!bitmap) {
            std::fprintf(stderr, "a picture did not load\n");
            std::exit(1);
        }
    }
    return bench::Median(times);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const int rounds = argc > 1 ? std::max(1, _wtoi(argv[1])) : 200;
    const HINSTANCE module = ::GetModuleHandleW(nullptr);
    const struct {
        const char* name;
        int id;
    } pictures[] = {
        {"logo 100 %", IDB_LOGO},     {"logo 125 %", IDB_LOGO_125}, {"logo 150 %", IDB_LOGO_150},
        {"logo 200 %", IDB_LOGO_200}, {"ilIP 100 %", IDB_ILIP},     {"ilIP 125 %", IDB_ILIP_125},
        {"ilIP 150 %", IDB_ILIP_150}, {"ilIP 200 %", IDB_ILIP_200},
    };
    std::printf("%-12s %10s %10s %7s   (median of %d)\n", "picture", "packed us", "bitmap us", "ratio", rounds);
    for (const auto& picture : pictures) {
        const double packed = MedianMicroseconds(rounds, [&] { return LoadPackedBitmap(module, picture.id); });
        const double bitmap = MedianMicroseconds(rounds, [&] {
            return win32::unique_hbitmap(static_cast<HBITMAP>(
                ::LoadImageW(module, MAKEINTRESOURCEW(kBitmapOf + picture.id), IMAGE_BITMAP, 0, 0, 0)));
        });
        std::printf("%-12s %10.1f %10.1f %7.2f\n", picture.name, packed, bitmap, packed / bitmap);
    }
    return 0;
}
