#include "app/trace/TraceField.h"

namespace tarnelo {

LRESULT TraceField::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE: {
        // Enter comes to the field, not to the dialog keyboard, which would press the default button.
        LRESULT code = DefaultHandling(message, wParam, lParam);
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (msg != nullptr && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) &&
            msg->wParam == VK_RETURN) {
            code |= DLGC_WANTMESSAGE;
        }
        return code;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (OnKeyDown && OnKeyDown(wParam)) {
            return 0;
        }
        break;
    case WM_CHAR:
    case WM_SYSCHAR:
        if (wParam == L'\r' || wParam == L'\n') {
            return 0; // the character of an Enter already handled
        }
        break;
    default:
        break;
    }
    return DefaultHandling(message, wParam, lParam);
}

// A key whose handler failed was still taken: the failure is shown once, and the key types nothing.
LRESULT TraceField::HandleFailure(UINT, WPARAM, LPARAM, std::exception_ptr error) noexcept {
    if (OnError) {
        try {
            OnError(error);
        } catch (...) {
            // Nothing is left that could show it.
        }
    }
    return 0;
}

} // namespace tarnelo
