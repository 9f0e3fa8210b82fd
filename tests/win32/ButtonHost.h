#pragma once

// A parent window for the button tests: it hands its controls' owner-draw requests and commands back to them, as
// the program's windows do, and counts the requests.

#include "controls/util/ControlMessages.h"
#include "platform/win32/Handles.h"

#include <windows.h>

namespace tarnelo::button_host {

class ButtonHost {
public:
    ButtonHost() {
        static const ATOM atom = [] {
            WNDCLASSEXW wc{};
            wc.cbSize = sizeof(wc);
            wc.lpfnWndProc = Proc;
            wc.hInstance = ::GetModuleHandleW(nullptr);
            wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
            wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
            wc.lpszClassName = L"TarneloButtonHost";
            return ::RegisterClassExW(&wc);
        }();
        window_.reset(::CreateWindowExW(0, MAKEINTATOM(atom), L"host", WS_OVERLAPPED | WS_VISIBLE | WS_CLIPCHILDREN, 40,
                                        40, 320, 200, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr));
        ::SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ::SetForegroundWindow(window_.get());
        Pump();
    }

    HWND Handle() const { return window_.get(); }

    int drawItems = 0;

    // Runs the messages that wait, for about the given time.
    static void Pump(DWORD milliseconds = 0) {
        const DWORD start = ::GetTickCount();
        do {
            MSG msg{};
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
            if (milliseconds != 0) {
                ::Sleep(10);
            }
        } while (::GetTickCount() - start < milliseconds);
    }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<ButtonHost*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self != nullptr && message == WM_DRAWITEM) {
            ++self->drawItems;
        }
        LRESULT result = 0;
        if (ReflectToControl(message, wParam, lParam, result)) {
            return result;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    win32::unique_hwnd window_;
};

} // namespace tarnelo::button_host
