// The custom button's side of the window: the window base hands it each message of the native button, behind the
// base's error barrier, and it goes to one handler; and the mouse and keyboard handling that the messages lead to.

#include "controls/buttons/ZelButton.h"

#include "controls/framework/BaseWindow.h"
#include "controls/framework/ControlMessages.h"
#include "platform/win32/Utf16.h"

namespace tarnelo {

static_assert(kKeyLeft == MK_LBUTTON && kKeyRight == MK_RBUTTON && kKeyShift == MK_SHIFT && kKeyControl == MK_CONTROL &&
              kKeyMiddle == MK_MBUTTON && kKeyX1 == MK_XBUTTON1 && kKeyX2 == MK_XBUTTON2);

namespace {

// The parent's font, drawn with as it is (its quality, width and pitch too); the fields tell what it is.
TFont FontFromHandle(HFONT font, const TFont& current) {
    LOGFONTW lf{};
    if (font == nullptr || ::GetObjectW(font, sizeof(lf), &lf) != sizeof(lf)) {
        TFont result = current;
        result.Handle = nullptr;
        return result;
    }
    TFont result = current;
    result.Handle = font;
    result.Name = win32::Narrow(lf.lfFaceName);
    result.Height = lf.lfHeight;
    result.Bold = lf.lfWeight >= FW_BOLD;
    result.Italic = lf.lfItalic != 0;
    result.Underline = lf.lfUnderline != 0;
    result.StrikeOut = lf.lfStrikeOut != 0;
    result.Charset = lf.lfCharSet;
    return result;
}

} // namespace

// ---- Mouse and keyboard ------------------------------------------------------------------------------------------

std::uint32_t TZelCustomBtn::Now() const {
    // GetTickCount's count is the low 32 bits of GetTickCount64's, which the program imports anyway.
    return TickCount ? TickCount() : static_cast<std::uint32_t>(::GetTickCount64());
}

void TZelCustomBtn::MouseDown(unsigned keyFlags, bool altDown, int /*x*/, int /*y*/) {
    switch (FGate.Press(FDropDownMenu != nullptr, PlainLeftPress(keyFlags, altDown), Now())) {
    case TPressOutcome::poNone:
        break;
    case TPressOutcome::poSwallow:
        ::ReleaseCapture();
        break;
    case TPressOutcome::poDropDown:
        DropDown();
        FGate.MenuClosed(Now());
        break;
    }
}

void TZelCustomBtn::DropDown() {
    if (FDropDownMenu == nullptr || Handle() == nullptr) {
        return;
    }
    POINT corner{0, Height()};
    ::ClientToScreen(Handle(), &corner);
    FDropDownMenu->Popup(corner.x, corner.y);
}

// The window's modal result first, then the handler; a swallowed click does neither.
void TZelCustomBtn::Click() {
    if (!FGate.TakeClick()) {
        return;
    }
    if (Handle() != nullptr) {
        ::SendMessageW(::GetAncestor(Handle(), GA_ROOT), CM_SETMODALRESULT, static_cast<WPARAM>(FModalResult), 0);
    }
    if (OnClick) {
        OnClick();
    }
}

void TZelCustomBtn::MouseEnter() {
    if (Enabled() && !FMouseInControl) {
        FMouseInControl = true;
        DoMouseEnter();
    }
}

void TZelCustomBtn::MouseLeave() {
    if (Enabled() && FMouseInControl) {
        FMouseInControl = false;
        DoMouseLeave();
    }
}

void TZelCustomBtn::DoMouseEnter() {
    if (Enabled()) {
        Repaint();
    }
}

void TZelCustomBtn::DoMouseLeave() {
    if (Enabled()) {
        Repaint();
    }
}

void TZelCustomBtn::SetButtonStyle(bool aDefault) {
    // The platform's own would send BM_SETSTYLE with a push-button style, which replaces the owner drawing.
    if (Change(FDefaultLook, aDefault)) {
        Repaint();
    }
}

// ---- Messages ----------------------------------------------------------------------------------------------------

LRESULT TZelCustomBtn::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCDESTROY:
        DestroyWindowHandle(); // the base lets the window go after this
        return DefaultHandling(message, wParam, lParam);
    case CN_DRAWITEM:
        return OnDrawItem(wParam, lParam);
    case CN_COMMAND:
        return OnCommand(wParam, lParam);
    case WM_PRINTCLIENT:
        return OnPrintClient(wParam, lParam);
    case CM_SKINCHANGED:
        Invalidate();
        return 0;
    case CM_SHOWPAINTERROR:
        ShowPendingErrors();
        return 0;
    case WM_GETDLGCODE:
        // A push button to the dialog keyboard, so that Enter presses it while it has the focus.
        return DLGC_BUTTON | (FDefaultLook ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case BM_SETSTYLE:
        return OnSetStyle(wParam, lParam);
    case WM_SETFOCUS:
        return OnSetFocus(wParam, lParam);
    case WM_KILLFOCUS:
        return OnKillFocus(wParam, lParam);
    case WM_ENABLE:
        return OnEnable(wParam, lParam);
    case WM_SETFONT:
        return OnSetFont(wParam, lParam);
    case WM_SETTEXT:
        return OnSetText(wParam, lParam);
    case WM_MOUSEMOVE:
        return OnMouseMove(wParam, lParam);
    case WM_MOUSELEAVE:
        return OnMouseLeave(wParam, lParam);
    case WM_LBUTTONDBLCLK:
        // The second press of a double click is an ordinary press: pressed look, MouseDown, a click on release.
        ::SendMessageW(Handle(), WM_LBUTTONDOWN, wParam, lParam);
        return 0;
    case WM_LBUTTONDOWN:
        return OnLButtonDown(wParam, lParam);
    case WM_LBUTTONUP:
        return OnLButtonUp(wParam, lParam);
    case CN_MEASUREITEM:
        return OnMeasureItem(wParam, lParam);
    case CM_FOCUSCHANGED:
        return OnFocusChanged(wParam, lParam);
    case CM_DIALOGKEY:
        return OnDialogKey(wParam, lParam);
    case WM_THEMECHANGED:
        return OnThemeChanged(wParam, lParam);
    default:
        return DefaultHandling(message, wParam, lParam);
    }
}

LRESULT TZelCustomBtn::OnDrawItem(WPARAM, LPARAM lParam) {
    try {
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    } catch (...) {
        DeferError(std::current_exception());
    }
    return TRUE;
}

LRESULT TZelCustomBtn::OnCommand(WPARAM wParam, LPARAM) {
    if (HIWORD(wParam) != BN_CLICKED) {
        return 0;
    }
    Click();
    return 1;
}

LRESULT TZelCustomBtn::OnPrintClient(WPARAM wParam, LPARAM) {
    try {
        PrintInto(reinterpret_cast<HDC>(wParam));
    } catch (...) {
        DeferError(std::current_exception());
    }
    return 0;
}

LRESULT TZelCustomBtn::OnSetStyle(WPARAM wParam, LPARAM lParam) {
    // The dialog keyboard moves the default look with the focus: keep the look, keep the owner drawing.
    SetButtonStyle((wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
    return DefaultHandling(BM_SETSTYLE, (wParam & ~static_cast<WPARAM>(BS_TYPEMASK)) | BS_OWNERDRAW, lParam);
}

LRESULT TZelCustomBtn::OnSetFocus(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = DefaultHandling(WM_SETFOCUS, wParam, lParam);
    SetButtonStyle(true);
    return result;
}

LRESULT TZelCustomBtn::OnKillFocus(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = DefaultHandling(WM_KILLFOCUS, wParam, lParam);
    SetButtonStyle(FDefault && !IsPushButton(reinterpret_cast<HWND>(wParam)));
    return result;
}

LRESULT TZelCustomBtn::OnEnable(WPARAM wParam, LPARAM lParam) {
    FEnabled = wParam != FALSE;
    const LRESULT result = DefaultHandling(WM_ENABLE, wParam, lParam);
    Invalidate();
    return result;
}

LRESULT TZelCustomBtn::OnSetFont(WPARAM wParam, LPARAM lParam) {
    FFont = FontFromHandle(reinterpret_cast<HFONT>(wParam), FFont);
    Invalidate();
    return DefaultHandling(WM_SETFONT, wParam, lParam);
}

LRESULT TZelCustomBtn::OnSetText(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = DefaultHandling(WM_SETTEXT, wParam, lParam);
    Invalidate();
    return result;
}

LRESULT TZelCustomBtn::OnMouseMove(WPARAM wParam, LPARAM lParam) {
    if (!FTrackingMouse) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
        FTrackingMouse = ::TrackMouseEvent(&track) != FALSE;
        MouseEnter();
    }
    return DefaultHandling(WM_MOUSEMOVE, wParam, lParam);
}

LRESULT TZelCustomBtn::OnMouseLeave(WPARAM wParam, LPARAM lParam) {
    FTrackingMouse = false;
    MouseLeave();
    return DefaultHandling(WM_MOUSELEAVE, wParam, lParam);
}

LRESULT TZelCustomBtn::OnLButtonDown(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = DefaultHandling(WM_LBUTTONDOWN, wParam, lParam);
    MouseDown(static_cast<unsigned>(wParam), ::GetKeyState(VK_MENU) < 0, static_cast<short>(LOWORD(lParam)),
              static_cast<short>(HIWORD(lParam)));
    return result;
}

// The click that ends a press comes while the native button handles its release.
LRESULT TZelCustomBtn::OnLButtonUp(WPARAM wParam, LPARAM lParam) {
    FGate.ReleaseBegins();
    struct ReleaseEnd {
        DropDownGate& gate;
        ~ReleaseEnd() { gate.ReleaseEnds(); }
    } end{FGate};
    return DefaultHandling(WM_LBUTTONUP, wParam, lParam);
}

LRESULT TZelCustomBtn::OnMeasureItem(WPARAM, LPARAM lParam) {
    auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    item->itemWidth = static_cast<UINT>(Width());
    item->itemHeight = static_cast<UINT>(Height());
    return TRUE;
}

// The focus moves within the window: the default look goes to the push button that takes it, or to a Default
// button while the focus is on a control that is not a push button. Every control hears of it: answers 0.
LRESULT TZelCustomBtn::OnFocusChanged(WPARAM wParam, LPARAM) {
    const auto target = reinterpret_cast<HWND>(wParam);
    SetButtonStyle(target == Handle() || (FDefault && !IsPushButton(target)));
    return 0;
}

// Enter clicks the button with the default look, Escape a Cancel button, when no Shift, Ctrl or Alt is held.
LRESULT TZelCustomBtn::OnDialogKey(WPARAM wParam, LPARAM) {
    const bool mine = (wParam == VK_RETURN && FDefaultLook) || (wParam == VK_ESCAPE && FCancel);
    const bool plain = ::GetKeyState(VK_SHIFT) >= 0 && ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_MENU) >= 0;
    if (!mine || !plain || !::IsWindowVisible(Handle()) || !::IsWindowEnabled(Handle())) {
        return 0;
    }
    Click();
    return 1;
}

LRESULT TZelCustomBtn::OnThemeChanged(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = DefaultHandling(WM_THEMECHANGED, wParam, lParam);
    if (FThemesAvailable) {
        FTheme.reset();
        FTheme = FStyles->OpenThemeData(Handle(), L"BUTTON");
    }
    return result;
}

// Never from inside a paint: the error waits for the message loop.
void TZelCustomBtn::DeferError(std::exception_ptr error) noexcept {
    try {
        FPendingErrors.push_back(error);
    } catch (...) {
        return; // no memory left to keep it
    }
    ::PostMessageW(Handle(), CM_SHOWPAINTERROR, 0, 0);
}

// A click whose handler failed was still this button's: answered as taken, so that the parent hands it to no one
// else, and the window neither shows it again nor runs it twice.
LRESULT TZelCustomBtn::HandleFailure(UINT message, WPARAM, LPARAM, std::exception_ptr error) noexcept {
    if (OnError) {
        try {
            OnError(error);
        } catch (...) {
            // Nothing is left that could show it.
        }
    }
    return message == CN_COMMAND || message == CM_DIALOGKEY ? 1 : 0;
}

void TZelCustomBtn::ShowPendingErrors() {
    std::vector<std::exception_ptr> errors;
    errors.swap(FPendingErrors);
    for (const auto& error : errors) {
        if (OnError) {
            OnError(error);
        }
    }
}

} // namespace tarnelo
