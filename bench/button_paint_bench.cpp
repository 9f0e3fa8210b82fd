// Times one full paint of the window's Apply button (face, caption, image, the one BitBlt) against one paint of a
// native push button of the same size, parent, font, caption and image: a BUTTON with BM_SETIMAGE and its text,
// which the common controls of version 6 (this program's manifest asks for them) draw side by side. Both are
// painted to the screen the same way, by RedrawWindow with an update now, in interleaved batches. Prints the
// medians and the ratio; judges nothing.
//   button_paint_bench [batches]

#include "app/ControlIds.h"
#include "app/TfrmIP.h"
#include "app/res/resource.h"
#include "controls/util/ZelWinUtils.h"
#include "platform/win32/Handles.h"
#include "tests/win32/WindowDriver.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

using namespace tarnelo;

constexpr int kPaintsPerBatch = 200;

double Now() {
    static const double frequency = [] {
        LARGE_INTEGER f{};
        ::QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER t{};
    ::QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1e6 / frequency;
}

void Pump() {
    MSG msg{};
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Microseconds per paint over one batch.
double PaintBatch(HWND button) {
    const double start = Now();
    for (int i = 0; i < kPaintsPerBatch; ++i) {
        ::RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    ::GdiFlush();
    return (Now() - start) / kPaintsPerBatch;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const int batches = argc > 1 ? std::max(3, static_cast<int>(std::wcstol(argv[1], nullptr, 10))) : 31;
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);

    TfrmIP window(::GetModuleHandleW(nullptr));
    window.Show(SW_SHOWNORMAL);
    Pump();
    const HWND apply = window_driver::FindControl(window.Handle(), idBtnApplyProfile);
    if (apply == nullptr) {
        std::fprintf(stderr, "no Apply button\n");
        return 1;
    }
    RECT bounds{};
    ::GetWindowRect(apply, &bounds);
    const HWND sheet = ::GetParent(apply);
    ::MapWindowPoints(HWND_DESKTOP, sheet, reinterpret_cast<POINT*>(&bounds), 2);

    // The native twin, below the Apply button on the same sheet, with the same text, font and picture.
    std::wstring caption = window_driver::Text(apply);
    win32::unique_hwnd native(::CreateWindowExW(0, WC_BUTTONW, caption.c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                                bounds.left, bounds.top - 30, bounds.right - bounds.left,
                                                bounds.bottom - bounds.top, sheet, nullptr, nullptr, nullptr));
    ::SendMessageW(native.get(), WM_SETFONT, ::SendMessageW(apply, WM_GETFONT, 0, 0), FALSE);
    // The Apply button's picture (image 5 of the window's pictures) as an icon.
    const win32::unique_himagelist images(::ImageList_LoadImageW(
        ::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_ILIP), 16, 0, RGB(255, 0, 255), IMAGE_BITMAP, 0));
    const win32::unique_hicon icon(images ? ::ImageList_GetIcon(images.get(), 5, ILD_TRANSPARENT) : nullptr);
    ::SendMessageW(native.get(), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon.get()));
    Pump();

    // Warm both up: the buffers, fonts and theme data are made on the first paints.
    PaintBatch(apply);
    PaintBatch(native.get());

    std::vector<double> ours;
    std::vector<double> theirs;
    for (int i = 0; i < batches; ++i) {
        ours.push_back(PaintBatch(apply));
        theirs.push_back(PaintBatch(native.get()));
        Pump();
    }
    const double a = Median(ours);
    const double b = Median(theirs);
    std::sort(ours.begin(), ours.end());
    std::sort(theirs.begin(), theirs.end());
    std::printf("common controls 6 reported: %s; native image: %s\n", ComCtl6Available() ? "yes" : "no",
                icon ? "icon by BM_SETIMAGE" : "none (no image list)");
    std::printf("Apply button (TZelBitBtn): median %.1f us per paint (min %.1f, max %.1f) over %d batches of %d\n", a,
                ours.front(), ours.back(), batches, kPaintsPerBatch);
    std::printf("native push button:       median %.1f us per paint (min %.1f, max %.1f)\n", b, theirs.front(),
                theirs.back());
    std::printf("ratio: %.2f (goal <= 1.5)\n", a / b);
    return 0;
}
