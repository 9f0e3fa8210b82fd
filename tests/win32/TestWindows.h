#pragma once

// Windows that the drawing tests create, owned until the test ends.

#include "platform/win32/Handles.h"

#include <windows.h>

namespace tarnelo::test_windows {

using unique_window = win32::unique_hwnd;

// A frameless pop-up (its client area starts at its window's corner) of the class, with a child STATIC at the
// given place; the child goes with the parent.
struct ParentAndChild {
    unique_window parent;
    HWND child = nullptr;
};

inline ParentAndChild CreateParentAndChild(const wchar_t* parentClass, int size, RECT childPlace) {
    ParentAndChild windows;
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    windows.parent.reset(
        ::CreateWindowExW(0, parentClass, L"", WS_POPUP, 0, 0, size, size, nullptr, nullptr, instance, nullptr));
    if (windows.parent) {
        windows.child = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, childPlace.left, childPlace.top,
                                          childPlace.right - childPlace.left, childPlace.bottom - childPlace.top,
                                          windows.parent.get(), nullptr, instance, nullptr);
    }
    return windows;
}

} // namespace tarnelo::test_windows
