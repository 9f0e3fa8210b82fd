// The window's keyboard: the tab order through the page control into the page shown (WindowParts.cpp), the arrow keys
// within a page's group, Ctrl+Tab between the pages, the page turned with the focus taken along, the focus kept
// across switching to other programs, and Enter on a focused button.

#include "app/frame/TfrmIP.h"
#include "app/frame/WindowParts.h"
#include "controls/framework/ControlMessages.h"

#include <commctrl.h>

namespace tarnelo {

using namespace window_parts;

bool TfrmIP::PreTranslate(MSG& msg) {
    if (Handle() == nullptr || (msg.hwnd != Handle() && !::IsChild(Handle(), msg.hwnd))) {
        return false;
    }
    if (msg.message == WM_SYSCHAR && msg.wParam != L' ') {
        // The labels' "&" marks are only drawn: no label names a control to focus, so Alt with a letter does
        // nothing (Alt+Space still opens the window menu).
        return true;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && (::GetKeyState(VK_MENU) & 0x8000) == 0) {
        const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
        if ((::GetKeyState(VK_CONTROL) & 0x8000) != 0) {
            // Ctrl+Tab turns the page.
            const int count = TabCtrl_GetItemCount(pcIP);
            const int next = (TabCtrl_GetCurSel(pcIP) + (shift ? count - 1 : 1)) % count;
            TabCtrl_SetCurFocus(pcIP, next);
            return true;
        }
        // The tab order runs through the page control into the page shown; a control that takes Tab itself
        // (the memo) hands it back through WM_NEXTDLGCTL.
        const LRESULT code = ::SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
        if ((code & (DLGC_WANTTAB | DLGC_WANTMESSAGE)) == 0) {
            ::SendMessageW(Handle(), WM_NEXTDLGCTL, shift ? 1 : 0, 0);
            return true;
        }
    }
    if (msg.message == WM_KEYDOWN &&
        (msg.wParam == VK_LEFT || msg.wParam == VK_RIGHT || msg.wParam == VK_UP || msg.wParam == VK_DOWN)) {
        // Controls that use the arrows themselves (fields, lists, the page control) keep them; for the others the
        // arrows walk the group, never onto a control that cannot show the focus.
        const LRESULT code = ::SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
        if ((code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) == 0) {
            if (const HWND next = NextInGroup(msg.hwnd, msg.wParam == VK_LEFT || msg.wParam == VK_UP)) {
                ::SendMessageW(Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
            }
            return true;
        }
    }
    return ::IsDialogMessageW(Handle(), &msg) != FALSE;
}

// The page control turned the page: show its sheet, and take the keyboard along from the page it left.
void TfrmIP::OnNotify(NMHDR& header) {
    if (status_.OnNotify(header)) {
        return;
    }
    if (header.hwndFrom != pcIP || header.code != TCN_SELCHANGE) {
        return;
    }
    const bool changer = TabCtrl_GetCurSel(pcIP) == 0;
    if (!changer) {
        CreateCollisionPage(); // chosen before the window's start made it
    }
    const HWND shown = changer ? tsChanger : tsCollision;
    const HWND hidden = changer ? tsCollision : tsChanger;
    const HWND focus = ::GetFocus();
    ::ShowWindow(shown, SW_SHOW);
    ::ShowWindow(hidden, SW_HIDE);
    if (focus != nullptr && ::IsChild(hidden, focus)) {
        const HWND first = NextTabStop(TabSequence(pcIP, shown, {status_.ToolsButton()}), pcIP, false);
        ::SetFocus(first != nullptr ? first : pcIP);
    }
}

// The dialog keyboard interface asks for the next control (Tab) or a given one (lParam non-zero).
void TfrmIP::OnNextDlgCtl(WPARAM wParam, LPARAM lParam) {
    const HWND sheet = ::IsWindowVisible(tsChanger) ? tsChanger : tsCollision;
    const HWND target = LOWORD(lParam) != 0
                            ? reinterpret_cast<HWND>(wParam)
                            : NextTabStop(TabSequence(pcIP, sheet, {status_.ToolsButton()}), ::GetFocus(), wParam != 0);
    if (target == nullptr) {
        return;
    }
    ::SetFocus(target);
    if ((::SendMessageW(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) {
        ::SendMessageW(target, EM_SETSEL, 0, -1);
    }
}

// The focused control is remembered across switching to other programs, as in a dialog box.
void TfrmIP::OnActivate(WPARAM wParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        RememberFocus(Handle());
    } else if (HIWORD(wParam) == 0) { // not minimised
        RestoreFocus(Handle(), pcIP);
    }
}

} // namespace tarnelo
