// Times the drawing layer against the bare GDI calls it cannot do without, and prints the ratios (median and
// spread over rounds) of the total time and of the quickest call. Asserts nothing.
//   drawing_bench.exe [rounds]
#include "controls/buttons/ZelCaptionStyle.h"
#include "controls/drawing/Bitmap.h"
#include "controls/drawing/ZelGraphics.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using namespace tarnelo;

struct Timing {
    double total;    // seconds for all the calls
    double quickest; // seconds for the quickest single call
};

Timing Time(const std::function<void()>& work, int repeats) {
    LARGE_INTEGER frequency{};
    ::QueryPerformanceFrequency(&frequency);
    const double tick = 1.0 / static_cast<double>(frequency.QuadPart);
    Timing timing{0, 1e30};
    for (int i = 0; i < repeats; ++i) {
        LARGE_INTEGER start{};
        LARGE_INTEGER end{};
        ::QueryPerformanceCounter(&start);
        work();
        ::GdiFlush();
        ::QueryPerformanceCounter(&end);
        const double seconds = static_cast<double>(end.QuadPart - start.QuadPart) * tick;
        timing.total += seconds;
        timing.quickest = std::min(timing.quickest, seconds);
    }
    return timing;
}

void PrintRatios(const char* what, const char* kind, std::vector<double> ratios, double microseconds) {
    std::sort(ratios.begin(), ratios.end());
    const auto at = [&](double q) { return ratios[static_cast<std::size_t>(q * (ratios.size() - 1))]; };
    std::printf("%-36s %-8s ratio median %5.2f  (quartiles %5.2f .. %5.2f, min %5.2f, max %5.2f)  %8.2f us per call\n",
                what, kind, at(0.5), at(0.25), at(0.75), ratios.front(), ratios.back(), microseconds);
}

// Ratio of the two timings in each round, measured alternately so that both see the same machine load: of the
// totals, and of the quickest single calls, which a machine busy with other work disturbs far less.
void Compare(const char* what, int rounds, int repeats, const std::function<void()>& measured,
             const std::function<void()>& baseline) {
    measured();
    baseline();
    std::vector<double> totals;
    std::vector<double> quickest;
    double measuredTotal = 0;
    double measuredQuickest = 1e30;
    for (int round = 0; round < rounds; ++round) {
        const Timing m = Time(measured, repeats);
        const Timing b = Time(baseline, repeats);
        totals.push_back(m.total / b.total);
        quickest.push_back(m.quickest / b.quickest);
        measuredTotal += m.total;
        measuredQuickest = std::min(measuredQuickest, m.quickest);
    }
    PrintRatios(what, "total", totals, 1e6 * measuredTotal / (static_cast<double>(rounds) * repeats));
    PrintRatios(what, "quickest", quickest, 1e6 * measuredQuickest);
}

std::uint32_t GlyphPixel(int x, int y, int size) {
    // Key colour (magenta) around a shape of greys.
    const int margin = size / 8;
    if (x < margin || y < margin || x >= size - margin || y >= size - margin) {
        return 0xFF00FF;
    }
    const std::uint32_t level = static_cast<std::uint32_t>((x * 255) / size);
    return level | level << 8 | level << 16;
}

void BenchDisabled(int size, int rounds) {
    TBitmap canvas(size + 20, size + 20);
    TBitmap glyph(size, size);
    ::GdiFlush();
    for (int y = 0; y < size; ++y) {
        auto row = glyph.ScanLine(y);
        for (int x = 0; x < size; ++x) {
            row[static_cast<std::size_t>(x)] = GlyphPixel(x, y, size);
        }
    }
    glyph.Transparent = true; // as the bit button draws it
    canvas.Canvas().SetBrush(clBtnFace);
    canvas.Canvas().FillRect({0, 0, size + 20, size + 20});
    TBitmap back(size, size);
    TBitmap front(size, size);
    const TRect rect{4, 4, 4 + size, 4 + size};
    const int repeats = size <= 16 ? 2000 : 40;
    char what[64];
    std::snprintf(what, sizeof(what), "DrawDisabledBitmap %dx%d", size, size);
    Compare(
        what, rounds, repeats, [&] { DrawDisabledBitmap(canvas.Canvas(), rect, glyph, 0); },
        [&] {
            // What it cannot do without: background in, copied, glyph over it, result out.
            ::BitBlt(back.DC(), 0, 0, size, size, canvas.DC(), 4, 4, SRCCOPY);
            ::BitBlt(front.DC(), 0, 0, size, size, back.DC(), 0, 0, SRCCOPY);
            ::BitBlt(front.DC(), 0, 0, size, size, glyph.DC(), 0, 0, SRCCOPY);
            ::BitBlt(canvas.DC(), 4, 4, size, size, back.DC(), 0, 0, SRCCOPY);
        });
}

void BenchCaptions(int rounds) {
    TBitmap canvas(120, 40);
    TFont font;
    const char* caption = "프로파일 적용";
    const TRect rect{0, 0, 120, 40};
    const wchar_t* wide = L"프로파일 적용";
    const char* names[] = {"ztsNormal",      "ztsRaised", "ztsRaisedHeavy", "ztsSunken",
                           "ztsSunkenHeavy", "ztsShadow", "ztsOutline"};
    for (const int angle : {0, 90}) {
        for (int style = 0; style <= 6; ++style) {
            TZelCaptionStyle captionStyle;
            captionStyle.SetTextStyle(static_cast<TZelTextStyle>(style));
            captionStyle.SetAngle(angle);
            char what[64];
            std::snprintf(what, sizeof(what), "DrawCaptionText %s%s", names[style], angle != 0 ? " 90deg" : "");
            Compare(
                what, rounds, 300,
                [&] {
                    captionStyle.DrawCaptionText(canvas.Canvas(), caption, font, rect, TAlignment::taCenter,
                                                 TTextLayout::tlCenter, 0x50, false);
                },
                [&] {
                    // One DrawText of the same caption, in the same font already selected.
                    RECT r{0, 0, 120, 40};
                    ::DrawTextW(canvas.DC(), wide, -1, &r, DT_CENTER | 0x50);
                });
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    BenchDisabled(16, rounds);
    BenchDisabled(256, rounds);
    BenchCaptions(rounds);
    return 0;
}
