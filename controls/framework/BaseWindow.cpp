#include "controls/framework/BaseWindow.h"

#include "controls/drawing/ZelCommon.h"
#include "controls/framework/ControlMessages.h"
#include "controls/util/WindowDpi.h"
#include "platform/win32/SystemError.h"

namespace tarnelo {

namespace {

// Where the keyboard focus goes, told to the top-level window that holds the control taking it, before the focus
// moves. One hook for the thread, kept while a top-level window of ours holds the library's controls.
class FocusWatch {
public:
    static void Join() {
        Watch& watch = watch_;
        if (watch.count++ == 0) {
            watch.hook = ::SetWindowsHookExW(WH_CBT, Hook, nullptr, ::GetCurrentThreadId());
        }
    }
    static void Leave() noexcept {
        Watch& watch = watch_;
        if (--watch.count == 0 && watch.hook != nullptr) {
            ::UnhookWindowsHookEx(watch.hook);
            watch.hook = nullptr;
        }
    }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) noexcept {
        if (code == HCBT_SETFOCUS && wParam != 0) {
            const auto target = reinterpret_cast<HWND>(wParam);
            ::SendMessageW(::GetAncestor(target, GA_ROOT), CM_FOCUSCHANGED, wParam, 0);
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // Plain values: a thread-local with a destructor runs it at the thread's exit, where MinGW's emulated
    // thread-local storage has been seen to fault on a worker thread. The count releases the hook instead. Both
    // in one thread-local: each costs a look-up of the emulated storage wherever it is used.
    struct Watch {
        int count;
        HHOOK hook;
    };
    static thread_local Watch watch_;
};

thread_local FocusWatch::Watch FocusWatch::watch_{};

} // namespace

// The focus watch is left here, whatever became of the window: a derived class that never destroyed its window
// first still lets it go.
BaseWindow::~BaseWindow() {
    DropHandle();
    if (watchingFocus_) {
        FocusWatch::Leave();
    }
}

void BaseWindow::DropHandle() noexcept {
    if (!hwnd_) {
        return;
    }
    // The control's own procedure back in place, unless another subclass stands over ours: then ours passes what
    // comes on to the class's procedure once the object is forgotten.
    if (mode_ == TMode::wmSubclass &&
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd_.get(), GWLP_WNDPROC)) == ControlProc) {
        ::SetWindowLongPtrW(hwnd_.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(controlProc_));
    }
    if (mode_ != TMode::wmDialog) {
        ::SetWindowLongPtrW(hwnd_.get(), GWLP_USERDATA, 0);
    }
    hwnd_.reset();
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
        win32::ThrowSystemError(failure);
    }
}

void BaseWindow::CreateHandle(const TWindowParams& params, const char* failure) {
    // A failure's code is the call's own, or none.
    ::SetLastError(ERROR_SUCCESS);
    ::CreateWindowExW(params.ExStyle, params.ClassName, params.Title, params.Style, params.X, params.Y, params.Width,
                      params.Height, params.Parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(params.Id)),
                      params.Instance, this);
    const DWORD error = ::GetLastError();
    if (!hwnd_) {
        win32::ThrowSystemError(failure, error, kStartProgramAgain);
    }
}

void BaseWindow::CreateTopLevel(TWindowParams params, int clientWidth, int clientHeight, const char* failure) {
    RECT frame{0, 0, clientWidth, clientHeight};
    ::AdjustWindowRectEx(&frame, params.Style, FALSE, params.ExStyle);
    params.Width = frame.right - frame.left;
    params.Height = frame.bottom - frame.top;
    const POINT place = CentredOnScreen(params.Width, params.Height);
    params.X = place.x;
    params.Y = place.y;
    CreateHandle(params, failure);
}

void BaseWindow::DestroyHandle() noexcept {
    win32::DestroyInPlace(hwnd_);
}

LRESULT BaseWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultHandling(message, wParam, lParam);
}

LRESULT BaseWindow::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) const {
    switch (mode_) {
    case TMode::wmSubclass:
        return ::CallWindowProcW(controlProc_, hwnd_.get(), message, wParam, lParam);
    case TMode::wmDialog:
        return 0; // not handled: the dialog manager goes on
    case TMode::wmWindow:
        break;
    }
    return ::DefWindowProcW(hwnd_.get(), message, wParam, lParam);
}

LRESULT BaseWindow::HandleFailure(UINT, WPARAM, LPARAM, std::exception_ptr) noexcept {
    return 0;
}

void BaseWindow::PaintInto(HDC) {}

LRESULT BaseWindow::PaintOnScreen() {
    const win32::PaintDC paint(hwnd_.get());
    if (paint) {
        PaintInto(paint.get());
    }
    return 0;
}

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
    const LRESULT result = self->Receive(message, wParam, lParam);
    // The watch starts once a top-level window has made itself and its controls, sheets and all: the thread's hook
    // is called for every window made while it is set, and a window's making moves no focus. The notices go to the
    // top-level window, so a child window has nothing to watch for.
    if (message == WM_CREATE && result != -1 && self->controls_ == TControls::ctLibrary && !self->watchingFocus_ &&
        self->TopLevel()) {
        FocusWatch::Join();
        self->watchingFocus_ = true;
    }
    return result;
}

LRESULT CALLBACK BaseWindow::ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    auto* self = reinterpret_cast<BaseWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr || self->hwnd_.get() != hwnd) {
        // Forgotten while another subclass stood over ours: only the class's procedure is left under it.
        return ::CallWindowProcW(reinterpret_cast<WNDPROC>(::GetClassLongPtrW(hwnd, GCLP_WNDPROC)), hwnd, message,
                                 wParam, lParam);
    }
    return self->Receive(message, wParam, lParam);
}

// The classic subclass: the object in the window's user data (the creator's to use; the system's controls keep
// their own state in their extra bytes) and the control's procedure kept here. A subclass of the common controls'
// kind would look its data up in a window property at every message, which costs a call to the window server under
// some systems.
void BaseWindow::Subclass(HWND control, const char* failure) {
    ::SetLastError(ERROR_SUCCESS);
    ::SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (::GetLastError() == ERROR_SUCCESS) {
        hwnd_.reset(control);
        mode_ = TMode::wmSubclass;
        controlProc_ = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BaseWindow::ControlProc)));
        if (controlProc_ != nullptr) {
            return;
        }
        const DWORD error = ::GetLastError();
        static_cast<void>(hwnd_.release()); // not ours to destroy
        mode_ = TMode::wmWindow;
        ::SetWindowLongPtrW(control, GWLP_USERDATA, 0);
        ::SetLastError(error);
    }
    win32::ThrowSystemError(failure);
}

INT_PTR BaseWindow::RunModal(HINSTANCE instance, const wchar_t* dialogTemplate, HWND owner) {
    mode_ = TMode::wmDialog;
    return ::DialogBoxParamW(instance, dialogTemplate, owner, DialogProc, reinterpret_cast<LPARAM>(this));
}

// The dialog manager's messages before WM_INITDIALOG (which brings the object) go unhandled.
INT_PTR CALLBACK BaseWindow::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    BaseWindow* self = nullptr;
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<BaseWindow*>(lParam);
        self->hwnd_.reset(hwnd);
        ::SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
    } else {
        self = reinterpret_cast<BaseWindow*>(::GetWindowLongPtrW(hwnd, DWLP_USER));
    }
    if (self == nullptr) {
        return FALSE;
    }
    return static_cast<INT_PTR>(self->Receive(message, wParam, lParam));
}

LRESULT BaseWindow::Receive(UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    const HWND hwnd = hwnd_.get();
    const LRESULT result =
        Guarded([&] { return Dispatch(message, wParam, lParam); },
                [&](std::exception_ptr error) { return HandleFailure(message, wParam, lParam, error); });
    if (message == WM_NCDESTROY) {
        // Gone already: nothing is left to destroy, and no later message may reach the object.
        if (mode_ == TMode::wmDialog) {
            ::SetWindowLongPtrW(hwnd, DWLP_USER, 0);
        } else {
            ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        }
        static_cast<void>(hwnd_.release());
        Guarded(
            [&] {
                HandleDestroyed();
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
// own notices go back to it first; what it does not take, the window handles. The top-level window tells its
// controls where the focus goes (the buttons take their default look from it), hands them the Enter or Escape
// that the dialog keyboard turned into IDOK or IDCANCEL, and keeps the modal result a click sets.
bool BaseWindow::Handshake(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    if (message == PaintsIntoGivenDCMessage()) {
        result = 1;
        return true;
    }
    switch (message) {
    case WM_PAINT:
        if (wParam == 0) {
            return false;
        }
        PaintInto(reinterpret_cast<HDC>(wParam));
        return true;
    case CM_SETMODALRESULT:
        modalResult_ = static_cast<int>(wParam);
        return true;
    case CM_FOCUSCHANGED:
        if (!TopLevel()) {
            return false;
        }
        TellControls(CM_FOCUSCHANGED, wParam, 0);
        return true;
    default:
        break;
    }
    if (ReflectToControl(Handle(), message, wParam, lParam, result)) {
        return true;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED &&
        (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) && TopLevel()) {
        const WPARAM key = LOWORD(wParam) == IDOK ? VK_RETURN : VK_ESCAPE;
        return TellControls(CM_DIALOGKEY, key, 0) != 0;
    }
    return false;
}

bool BaseWindow::TopLevel() const noexcept {
    return ::GetAncestor(hwnd_.get(), GA_ROOT) == hwnd_.get();
}

LRESULT BaseWindow::TellControls(UINT message, WPARAM wParam, LPARAM lParam) const {
    struct Telling {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT answer;
    } telling{message, wParam, lParam, 0};
    ::EnumChildWindows(
        hwnd_.get(),
        [](HWND control, LPARAM data) -> BOOL {
            auto* t = reinterpret_cast<Telling*>(data);
            t->answer = ::SendMessageW(control, t->message, t->wParam, t->lParam);
            return t->answer == 0;
        },
        reinterpret_cast<LPARAM>(&telling));
    return telling.answer;
}

} // namespace tarnelo
