// Times one full paint of the window's Apply button (a TZelBitBtn of its size, caption, font and picture from the
// window's image list: face, caption, image, the one BitBlt) against one paint of a native push button of the same
// size, parent, font, caption and picture: a BUTTON with BM_SETIMAGE and its text, which the common controls of
// version 6 (this program's manifest asks for them) draw side by side. Both are painted to the screen the same
// way, by RedrawWindow with an update now, in interleaved batches. Prints the medians and the ratio; judges
// nothing.
//   button_paint_bench [batches]

#include "app/res/resource.h"
#include "bench/Clock.h"
#include "controls/buttons/ZelButton.h"
#include "controls/drawing/PackedBitmap.h"
#include "controls/framework/ImageList.h"
#include "controls/util/ZelWinUtils.h"
#include "platform/win32/Handles.h"
#include "tests/win32/ButtonHost.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

using namespace tarnelo;

constexpr int kPaintsPerBatch = 200;

void Pump() {
    MSG msg{};
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Microseconds per paint over one batch.
double PaintBatch(HWND button) {
    const double start = bench::NowMicroseconds();
    for (int i = 0; i < kPaintsPerBatch; ++i) {
        ::RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    ::GdiFlush();
    return (bench::NowMicroseconds() - start) / kPaintsPerBatch;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const int batches = argc > 1 ? std::max(3, static_cast<int>(std::wcstol(argv[1], nullptr, 10))) : 31;
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);

    // The window's font (the icon-title font) and pictures.
    LOGFONTW logFont{};
    ::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(logFont), &logFont, 0);
    const win32::unique_hfont font(::CreateFontIndirectW(&logFont));
    TCustomImageList ilIP(16, 16);
    {
        const win32::unique_hbitmap strip = LoadPackedBitmap(instance, IDB_ILIP);
        ilIP.AddMasked(strip.get(), RGB(255, 0, 255));
    }

    // Both buttons side by side in a parent that hands the owner-draw requests back, as the window's sheets do.
    button_host::ButtonHost host;
    TZelBitBtn apply; // btnApplyProfile: 69 x 25, "적용", image 5, Flat off
    apply.CreateHandle(host.Handle(), 1, {216, 20, 285, 45}, "적용");
    apply.SetImages(&ilIP);
    apply.SetImageIndex(5);
    apply.SetFlat(false);
    ::SendMessageW(apply.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);

    win32::unique_hwnd native(::CreateWindowExW(0, WC_BUTTONW, L"적용", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 216, 60,
                                                69, 25, host.Handle(), nullptr, instance, nullptr));
    ::SendMessageW(native.get(), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    const win32::unique_hicon icon(::ImageList_GetIcon(ilIP.Handle(), 5, ILD_TRANSPARENT));
    ::SendMessageW(native.get(), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon.get()));
    const bool nativeShowsImage = ::SendMessageW(native.get(), BM_GETIMAGE, IMAGE_ICON, 0) != 0;
    Pump();

    // Warm both up: the buffers, fonts and theme data are made on the first paints.
    PaintBatch(apply.Handle());
    PaintBatch(native.get());

    std::vector<double> ours;
    std::vector<double> theirs;
    for (int i = 0; i < batches; ++i) {
        ours.push_back(PaintBatch(apply.Handle()));
        theirs.push_back(PaintBatch(native.get()));
        Pump();
    }
    const double a = bench::Median(ours);
    const double b = bench::Median(theirs);
    std::sort(ours.begin(), ours.end());
    std::sort(theirs.begin(), theirs.end());
    std::printf("common controls 6 reported: %s; native button keeps the image (BM_SETIMAGE, IMAGE_ICON): %s\n",
                ComCtl6Available() ? "yes" : "no", nativeShowsImage ? "yes" : "no");
    std::printf("Apply button (TZelBitBtn): median %.1f us per paint (min %.1f, max %.1f) over %d batches of %d\n", a,
                ours.front(), ours.back(), batches, kPaintsPerBatch);
    std::printf("native push button:       median %.1f us per paint (min %.1f, max %.1f)\n", b, theirs.front(),
                theirs.back());
    std::printf("ratio: %.2f (goal <= 1.5)\n", a / b);
    return 0;
}
