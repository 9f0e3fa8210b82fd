#pragma once

// Every private window message of the program and its control library, in one place. All lie in the range the
// system leaves to programs (WM_APP to 0xBFFF), which no system control answers: sent to one, they return 0.

#include <windows.h>

namespace tarnelo::win32 {

// A control's own notices, handed back to it by the parent before the parent acts on them (see
// HandBackToControl): the notice's id plus CN_BASE, with its parameters. A control that takes one answers
// non-zero; the system's controls answer 0 and leave the notice to the parent.
inline constexpr UINT CN_BASE = 0xBC00;
inline constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;
inline constexpr UINT CN_DRAWITEM = CN_BASE + WM_DRAWITEM;

// A trace field asks the window whether it takes a key: wParam the key, lParam the field; non-zero when it did.
inline constexpr UINT kMsgTraceFieldKey = WM_APP + 1;

// The one place where a parent's procedure hands a control's own notices (WM_COMMAND, WM_DRAWITEM) back to the
// control that sent them. True when the control took it; `result` is then the parent's answer.
inline bool HandBackToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    HWND control = nullptr;
    if (message == WM_COMMAND) {
        control = reinterpret_cast<HWND>(lParam); // null for menus and accelerators
    } else if (message == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        control = item->CtlType != ODT_MENU ? item->hwndItem : nullptr;
    }
    if (control == nullptr) {
        return false;
    }
    result = ::SendMessageW(control, CN_BASE + message, wParam, lParam);
    return result != 0;
}

} // namespace tarnelo::win32
