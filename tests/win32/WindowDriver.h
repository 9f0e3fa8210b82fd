#pragma once

// Helpers for tests that drive the real window by its messages.

#include <windows.h>

namespace tarnelo::window_driver {

// The control with this ID anywhere below parent (the tab sheets included), or null.
inline HWND FindControl(HWND parent, int id) {
    struct Search {
        int id;
        HWND found;
    } search{id, nullptr};
    ::EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (::GetDlgCtrlID(child) == s->id) {
                s->found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Closing the window posts the quit that would end the program; the next test starts without it.
inline void DiscardQuitMessages() {
    MSG msg{};
    while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

} // namespace tarnelo::window_driver
