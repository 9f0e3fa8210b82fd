// Enter in the two trace fields, which the page takes before the field would beep at it.

#include "app/frame/WindowParts.h"

#include <commctrl.h>

namespace tarnelo::window_parts {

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

} // namespace tarnelo::window_parts
