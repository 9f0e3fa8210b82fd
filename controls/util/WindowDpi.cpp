#include "controls/util/WindowDpi.h"

#include "controls/util/DpiScale.h"
#include "platform/win32/Handles.h"
#include "platform/win32/KeptAnswer.h"

namespace tarnelo {

namespace {

// A function of user32 that an older system lacks, or null.
template <typename Function> Function User32Function(const char* name) {
    const HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    return user32 == nullptr ? nullptr
                             : reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(user32, name)));
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using SystemParametersInfoForDpiFunction = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);

int DcDpi(HWND window) {
    const win32::WindowDC dc(window);
    const int dpi = dc ? ::GetDeviceCaps(dc.get(), LOGPIXELSY) : 0;
    return dpi > 0 ? dpi : kDesignDpi;
}

} // namespace

int WindowDpi(HWND window) {
    static win32::KeptAnswer<GetDpiForWindowFunction> kept;
    const auto getDpiForWindow = kept.Get([] { return User32Function<GetDpiForWindowFunction>("GetDpiForWindow"); });
    if (getDpiForWindow != nullptr && window != nullptr) {
        const UINT dpi = getDpiForWindow(window);
        if (dpi != 0) {
            return static_cast<int>(dpi);
        }
    }
    return DcDpi(window);
}

int SystemDpi() {
    return DcDpi(nullptr);
}

RECT FrameForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi) {
    static win32::KeptAnswer<AdjustWindowRectExForDpiFunction> kept;
    const auto adjustForDpi =
        kept.Get([] { return User32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi"); });
    RECT frame{0, 0, clientWidth, clientHeight};
    if (adjustForDpi == nullptr || !adjustForDpi(&frame, style, FALSE, exStyle, static_cast<UINT>(dpi))) {
        frame = {0, 0, clientWidth, clientHeight};
        ::AdjustWindowRectEx(&frame, style, FALSE, exStyle); // the frame at the system's DPI
    }
    return frame;
}

POINT CentredOnScreen(int width, int height) {
    return {(::GetSystemMetrics(SM_CXSCREEN) - width) / 2, (::GetSystemMetrics(SM_CYSCREEN) - height) / 2};
}

void SetClientSize(HWND window, int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi,
                   bool centred) {
    RECT frame{};
    RECT client{};
    if (::IsIconic(window) != FALSE || !::GetWindowRect(window, &frame) || !::GetClientRect(window, &client)) {
        frame = FrameForClient(clientWidth, clientHeight, style, exStyle, dpi);
        client = {0, 0, clientWidth, clientHeight};
    }
    const int width = clientWidth + (frame.right - frame.left) - client.right;
    const int height = clientHeight + (frame.bottom - frame.top) - client.bottom;
    const POINT place = centred ? CentredOnScreen(width, height) : POINT{};
    ::SetWindowPos(window, nullptr, place.x, place.y, width, height,
                   (centred ? 0U : static_cast<UINT>(SWP_NOMOVE)) | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool IconTitleFontForDpi(int dpi, LOGFONTW& font) {
    static win32::KeptAnswer<SystemParametersInfoForDpiFunction> kept;
    const auto forDpi =
        kept.Get([] { return User32Function<SystemParametersInfoForDpiFunction>("SystemParametersInfoForDpi"); });
    if (forDpi != nullptr && forDpi(SPI_GETICONTITLELOGFONT, sizeof(font), &font, 0, static_cast<UINT>(dpi)) != FALSE) {
        return true;
    }
    if (!::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(font), &font, 0)) {
        return false;
    }
    // The system gave it at its own DPI.
    font.lfHeight = ScaleBetweenDpi(font.lfHeight, SystemDpi(), dpi);
    font.lfWidth = ScaleBetweenDpi(font.lfWidth, SystemDpi(), dpi);
    return true;
}

} // namespace tarnelo
