#pragma once

// The control library's own messages, and the parents' side of them: a parent hands the owner-draw requests and
// command notifications of its controls back to the control that sent them, under ids of the library's own, so
// that a control draws and clicks itself. Controls that know nothing of these ids answer them with 0 and the
// parent goes on as before.

#include <windows.h>

namespace tarnelo {

// Component messages (sent to a control) and notifications handed back to the control (reflected).
inline constexpr UINT CM_BASE = 0xB000;
inline constexpr UINT CN_BASE = 0xBC00;

// A skinner's setting changed: the button paints again. No parameters.
inline constexpr UINT CM_SKINCHANGED = CM_BASE + 2000;
// A control's paint failed: it shows the error now that the paint is over. No parameters.
inline constexpr UINT CM_SHOWPAINTERROR = CM_BASE + 2001;
// To a window of ours: a button's click sets the window's modal result. wParam the result.
inline constexpr UINT CM_SETMODALRESULT = CM_BASE + 2002;
// The keyboard focus moves within the window (to its top-level window, which tells each control): wParam the
// control that takes it. Sent before the focus moves.
inline constexpr UINT CM_FOCUSCHANGED = CM_BASE + 2003;
// Enter (VK_RETURN) or Escape (VK_ESCAPE) went to the window, not to a control that wants it: wParam the key. A
// control that it clicks answers 1, and no other control hears of it.
inline constexpr UINT CM_DIALOGKEY = CM_BASE + 2004;

// The parent's WM_DRAWITEM, WM_MEASUREITEM and WM_COMMAND, handed back with the same parameters.
inline constexpr UINT CN_DRAWITEM = CN_BASE + WM_DRAWITEM;
inline constexpr UINT CN_MEASUREITEM = CN_BASE + WM_MEASUREITEM;
inline constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;

// A push button, default or not, by what it tells the dialog keyboard (the library's buttons say so too).
inline bool IsPushButton(HWND window) {
    return window != nullptr &&
           (::SendMessageW(window, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// The owner-draw request for the whole of a button, as its parent gets one, with the item state given (pressed,
// focused, disabled).
inline DRAWITEMSTRUCT ButtonDrawItem(HWND button, HDC dc, UINT itemState) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(::GetDlgCtrlID(button));
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = itemState;
    item.hwndItem = button;
    item.hDC = dc;
    ::GetClientRect(button, &item.rcItem);
    return item;
}

// For a parent's window procedure: hands a control's owner-draw request (drawing or measuring) or command
// notification back to the control. True when the control took it; result is then what the parent returns.
inline bool ReflectToControl(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    HWND control = nullptr;
    UINT reflected = 0;
    if (message == WM_DRAWITEM && lParam != 0) {
        control = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
        reflected = CN_DRAWITEM;
    } else if (message == WM_MEASUREITEM && lParam != 0) {
        // A menu's items are measured by the menu's owner itself; a control is named by its id.
        const auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
        control = item->CtlType == ODT_MENU ? nullptr : ::GetDlgItem(parent, static_cast<int>(item->CtlID));
        reflected = CN_MEASUREITEM;
    } else if (message == WM_COMMAND && lParam != 0) {
        control = reinterpret_cast<HWND>(lParam);
        reflected = CN_COMMAND;
    }
    if (control == nullptr) {
        return false;
    }
    result = ::SendMessageW(control, reflected, wParam, lParam);
    return result != 0;
}

} // namespace tarnelo
