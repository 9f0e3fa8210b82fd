// The window's keyboard: the tab order through the page control into the page shown, the arrow keys within a
// page's group, and Enter in the trace fields.

#include "app/frame/TfrmIP.h"
#include "app/frame/WindowParts.h"

#include <commctrl.h>

#include <vector>

namespace tarnelo {

namespace window_parts {

bool CanTakeFocus(HWND control) {
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(control, GWL_STYLE));
    return (style & (WS_TABSTOP | WS_VISIBLE | WS_DISABLED)) == (WS_TABSTOP | WS_VISIBLE) && ::IsWindowVisible(control);
}

// The tab order: the page control first, then the controls of the page shown, in the order they were created.
// Controls that take no focus (labels) stand in the list too and are passed over.
std::vector<HWND> TabSequence(HWND pageControl, HWND sheet) {
    std::vector<HWND> sequence{pageControl};
    for (HWND child = ::GetWindow(sheet, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        sequence.push_back(child);
    }
    return sequence;
}

HWND NextTabStop(const std::vector<HWND>& sequence, HWND from, bool previous) {
    const auto n = static_cast<int>(sequence.size());
    int start = previous ? 0 : n - 1; // from outside the sequence: the first (or last) stop
    for (int i = 0; i < n; ++i) {
        if (sequence[static_cast<std::size_t>(i)] == from) {
            start = i;
        }
    }
    for (int step = 1; step <= n; ++step) {
        const int i = ((start + (previous ? -step : step)) % n + n) % n;
        if (CanTakeFocus(sequence[static_cast<std::size_t>(i)])) {
            return sequence[static_cast<std::size_t>(i)];
        }
    }
    return nullptr;
}

// The control an arrow key moves to from `from`: the next (or previous) one of its group that the tab order
// can reach, round the group's end, as a dialog's groups behave. A group runs from a control with WS_GROUP to the
// one before the next; without any, a page is one group. Labels, the bevel and the logo are never reached.
HWND NextInGroup(HWND from, bool previous) {
    std::vector<HWND> group;
    bool passed = false;
    for (HWND sibling = ::GetWindow(from, GW_HWNDFIRST); sibling != nullptr;
         sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
        if ((::GetWindowLongPtrW(sibling, GWL_STYLE) & WS_GROUP) != 0) {
            if (passed) {
                break;
            }
            group.clear();
        }
        passed = passed || sibling == from;
        group.push_back(sibling);
    }
    return NextTabStop(group, from, previous);
}

// Enter in a trace field starts its trace, with any shift state, and makes no beep; other keys pass.
LRESULT CALLBACK TraceFieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                DWORD_PTR) noexcept {
    switch (message) {
    case WM_GETDLGCODE: {
        LRESULT code = ::DefSubclassProc(field, message, wParam, lParam);
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (msg != nullptr && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) &&
            msg->wParam == VK_RETURN) {
            code |= DLGC_WANTMESSAGE;
        }
        return code;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (::SendMessageW(TopWindow(field), kMsgTraceFieldKey, wParam, reinterpret_cast<LPARAM>(field)) != 0) {
            return 0;
        }
        break;
    case WM_CHAR:
    case WM_SYSCHAR:
        if (wParam == L'\r' || wParam == L'\n') {
            return 0; // the character of an Enter already handled
        }
        break;
    case WM_NCDESTROY:
        ::RemoveWindowSubclass(field, TraceFieldProc, id);
        break;
    default:
        break;
    }
    return ::DefSubclassProc(field, message, wParam, lParam);
}

} // namespace window_parts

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

} // namespace tarnelo
