#include "controls/framework/BaseWindow.h"

#include "controls/drawing/ZelCommon.h"
#include "controls/framework/ControlMessages.h"
#include "platform/win32/SystemError.h"

namespace tarnelo {

BaseWindow::~BaseWindow() {
    if (hwnd_) {
        ::SetWindowLongPtrW(hwnd_.get(), GWLP_USERDATA, 0);
        hwnd_.reset();
    }
}

void BaseWindow::RegisterClass(WNDCLASSEXW windowClass, const char* failure) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    if (::GetClassInfoExW(windowClass.hInstance, windowClass.lpszClassName, &existing)) {
        return;
    }
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = WindowProc;
    if (::RegisterClassExW(&windowClass) == 0) {
        throw win32::SystemError(failure);
    }
}

void BaseWindow::CreateHandle(const TWindowParams& params, const char* failure) {
    ::CreateWindowExW(params.ExStyle, params.ClassName, params.Title, params.Style, params.X, params.Y, params.Width,
                      params.Height, params.Parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(params.Id)),
                      params.Instance, this);
    if (!hwnd_) {
        throw win32::SystemError(failure);
    }
}

void BaseWindow::DestroyHandle() noexcept {
    win32::DestroyInPlace(hwnd_);
}

LRESULT BaseWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultHandling(message, wParam, lParam);
}

LRESULT BaseWindow::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::DefWindowProcW(hwnd_.get(), message, wParam, lParam);
}

LRESULT BaseWindow::HandleFailure(UINT, WPARAM, LPARAM, std::exception_ptr) noexcept {
    return 0;
}

void BaseWindow::PaintInto(HDC) {}

LRESULT CALLBACK BaseWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    BaseWindow* self = nullptr;
    if (message == WM_NCCREATE) {
        self = static_cast<BaseWindow*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_.reset(hwnd);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<BaseWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (self == nullptr) {
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
    const LRESULT result =
        Guarded([&] { return self->Dispatch(message, wParam, lParam); },
                [&](std::exception_ptr error) { return self->HandleFailure(message, wParam, lParam, error); });
    if (message == WM_NCDESTROY) {
        // Gone already: nothing is left to destroy, and no later message may reach the object.
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        static_cast<void>(self->hwnd_.release());
        Guarded(
            [&] {
                self->HandleDestroyed();
                return LRESULT{0};
            },
            [](std::exception_ptr) { return LRESULT{0}; });
    }
    return result;
}

LRESULT BaseWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    if (LRESULT result = 0; controls_ == TControls::ctLibrary && Handshake(message, wParam, lParam, result)) {
        return result;
    }
    return HandleMessage(message, wParam, lParam);
}

// The library's controls and their parent: the parent paints into a DC that a control gives it, and a control's
// own notices go back to it first; what it does not take, the window handles.
bool BaseWindow::Handshake(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == PaintsIntoGivenDCMessage()) {
        result = 1;
        return true;
    }
    if (message == WM_PAINT && wParam != 0) {
        PaintInto(reinterpret_cast<HDC>(wParam));
        result = 0;
        return true;
    }
    return ReflectToControl(message, wParam, lParam, result);
}

} // namespace tarnelo
