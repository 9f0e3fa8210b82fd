/*
 * Builds the main window and drives it: the constructor registers the window and sheet classes and
 * creates the window, whose WM_CREATE builds a logo, an image list, a tab control with two sheets
 * and a table of controls, and then applies the desktop font, which also sizes the sheets.
 * WindowProc finds the object through GWLP_USERDATA, set at WM_NCCREATE, and hands each message to
 * HandleMessage, which shows any exception it throws. The message loop must pass each message
 * through PreTranslate first, which handles Tab, Ctrl+Tab and Alt keys and otherwise calls
 * IsDialogMessage. Sheets forward their children's notifications to the window, and the two trace
 * fields ask it about each key through kMsgTraceFieldKey.
 */
#include "app/TfrmIP.h"

#include "app/Application.h"
#include "app/BusyCursor.h"
#include "app/ControlIds.h"
#include "app/res/resource.h"
#include "platform/win32/SystemError.h"

#include <commctrl.h>
#include <imm.h>
#include <uxtheme.h>

#include <array>
#include <cwchar>
#include <exception>
#include <stdexcept>
#include <vector>

namespace tarnelo {

namespace {

// Registered at most once per instance: the constructor skips both registrations when this class
// already exists.
constexpr wchar_t kWindowClass[] = L"TfrmIP";
// Registered in the same branch as kWindowClass, so it is only registered when the window class is
// not yet there.
constexpr wchar_t kSheetClass[] = L"TTabSheet";
// Window property holding the child that had the focus when the window was deactivated; it is
// removed at WM_DESTROY.
constexpr wchar_t kFocusProperty[] = L"TfrmIP.Focus";

// A trace field asks the window whether it takes a key: wParam the key, lParam the field; non-zero when it did.
constexpr UINT kMsgTraceFieldKey = WM_APP + 1;

// Client size in pixels; AdjustWindowRectEx adds the frame and caption to give the outer size.
constexpr int kClientWidth = 307;
constexpr int kClientHeight = 352;
// ImageList_AddMasked treats every pixel of this colour as transparent.
constexpr COLORREF kTransparentColour = RGB(255, 0, 255); // the background of the ilIP pictures
// Initial capacity of ilIP; the list is created with a grow count of 0.
constexpr int kImageCount = 6;
// The combo box's window height includes its open list: 21 + 8 * 16 = 149 pixels.
constexpr int kDropDownCount = 8; // list rows a drop-down list shows when open

// Input methods the edit boxes and lists name, one per tab.
constexpr wchar_t kChangerIme[] = L"Microsoft IME 2003";
constexpr wchar_t kCollisionIme[] = L"한국어 입력 시스템 (IME 2000)";

// Chooses the parent of each control: tsChanger or tsCollision.
enum class Sheet { Changer, Collision };

// One row per control; CreateControls builds every control from these rows in table order.
struct ControlSpec {
    // Pointer to member through which the created HWND is stored: this->*member = control.
    HWND TfrmIP::*member;
    int id;
    Sheet sheet;
    const wchar_t* windowClass;
    const wchar_t* caption;
    DWORD style;
    DWORD exStyle;
    // In the parent sheet's client coordinates, in pixels.
    int left, top, width, height;
    // Null for labels, buttons and the check box, so SelectInputMethod leaves the layout alone for
    // them.
    const wchar_t* imeName; // recorded on the control (GWLP_USERDATA) and selected when it takes the focus
};

// Base styles only; WS_CHILD | WS_VISIBLE is added to each at creation.
constexpr DWORD kLabel = SS_LEFTNOWORDWRAP;
constexpr DWORD kEdit = WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kList = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kButton = WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kMemo =
    WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN;

// GA_ROOT gives the top-level window however deep the control sits, so a sheet or a field inside a
// sheet reaches this window.
HWND TopWindow(HWND control) {
    return ::GetAncestor(control, GA_ROOT);
}

// The system's icon-title font, which the window follows as its desktop font.
LOGFONTW DesktopLogFont() {
    LOGFONTW font{};
    // SystemParametersInfoW needs the buffer size for this query; failure throws, which stops
    // ApplyDesktopFont before anything changes.
    if (!::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(font), &font, 0)) {
        throw win32::SystemError("바탕 화면 글꼴을 읽을 수 없습니다");
    }
    return font;
}

// Compares field by field, with wcsncmp stopping at the face name's terminator, so bytes after the
// name do not matter; escapement, orientation and the precision fields are not compared.
bool SameFont(const LOGFONTW& a, const LOGFONTW& b) {
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           std::wcsncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

// A label keeps its text on one line at whatever size the font gives it, as an auto-sized label does.
void FitLabelToText(HWND label, HFONT font) {
    // One extra character for the terminator; the resize then keeps only the characters
    // GetWindowTextW actually copied.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(label)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(label, text.data(), static_cast<int>(text.size()))));
    HDC dc = ::GetDC(label);
    // Without a DC the label keeps its current size.
    if (dc == nullptr) {
        return;
    }
    RECT bounds{};
    {
        // The guard puts the previous font back before the DC is released.
        win32::SelectObjectGuard select(dc, font);
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds, DT_CALCRECT | DT_SINGLELINE | DT_LEFT);
    }
    ::ReleaseDC(label, dc);
    ::SetWindowPos(label, nullptr, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Selects the input method a control names when it takes the focus: the named one when it is installed and not
// the default, otherwise the default layout. Systems without input methods are left alone.
void SelectInputMethod(HWND control) {
    // The pointer was stored by CreateControls from a ControlSpec; controls without one hold 0
    // here.
    const auto* imeName = reinterpret_cast<const wchar_t*>(::GetWindowLongPtrW(control, GWLP_USERDATA));
    if (imeName == nullptr) {
        return;
    }
    // At most 64 layouts are examined; any beyond that are ignored.
    std::array<HKL, 64> layouts{};
    const int count = ::GetKeyboardLayoutList(static_cast<int>(layouts.size()), layouts.data());
    bool anyIme = false;
    HKL named = nullptr;
    // When several layouts carry the same description, the last one in the list is chosen.
    for (int i = 0; i < count; ++i) {
        if (!::ImmIsIME(layouts[i])) {
            continue;
        }
        anyIme = true;
        std::array<wchar_t, 256> description{};
        // The description must match the recorded name exactly, character for character.
        if (::ImmGetDescriptionW(layouts[i], description.data(), static_cast<UINT>(description.size())) > 0 &&
            std::wcscmp(description.data(), imeName) == 0) {
            named = layouts[i];
        }
    }
    if (!anyIme) {
        return;
    }
    HKL defaultLayout = nullptr;
    // This query writes an HKL; without a default layout nothing is changed.
    if (!::SystemParametersInfoW(SPI_GETDEFAULTINPUTLANG, 0, &defaultLayout, 0) || defaultLayout == nullptr) {
        return;
    }
    // When the named method is not installed, the default layout is used instead.
    const HKL wanted = named != nullptr ? named : defaultLayout;
    // The layout is only switched when it differs from the current thread's.
    if (::GetKeyboardLayout(0) != wanted) {
        ::ActivateKeyboardLayout(wanted, 0);
    }
}

bool CanTakeFocus(HWND control) {
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(control, GWL_STYLE));
    // IsWindowVisible also checks the parents, so a control on the hidden sheet keeps WS_VISIBLE
    // yet fails here.
    return (style & (WS_TABSTOP | WS_VISIBLE | WS_DISABLED)) == (WS_TABSTOP | WS_VISIBLE) && ::IsWindowVisible(control);
}

// The tab order: the page control first, then the controls of the page shown, in the order they were created.
// Controls that take no focus (labels) stand in the list too and are passed over.
std::vector<HWND> TabSequence(HWND pageControl, HWND sheet) {
    // The page control stands at index 0, which the WM_NOTIFY handler relies on to find a sheet's
    // first stop.
    std::vector<HWND> sequence{pageControl};
    // Walks the sheet's direct children in sibling order.
    for (HWND child = ::GetWindow(sheet, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        sequence.push_back(child);
    }
    return sequence;
}

HWND NextTabStop(const std::vector<HWND>& sequence, HWND from, bool previous) {
    // An empty sequence gives n = 0: both loops are skipped and the result is null.
    const auto n = static_cast<int>(sequence.size());
    // Not finding `from` leaves start just outside the stops: stepping back from 0 lands on n - 1,
    // stepping forward from n - 1 lands on 0.
    int start = previous ? 0 : n - 1; // from outside the sequence: the first (or last) stop
    for (int i = 0; i < n; ++i) {
        // If `from` appears more than once, the last position wins.
        if (sequence[static_cast<std::size_t>(i)] == from) {
            start = i;
        }
    }
    // Up to n steps, so the walk can come round to `from` itself at step n when no other control
    // can take the focus.
    for (int step = 1; step <= n; ++step) {
        // The C++ remainder can be negative, so n is added before the second %: with n = 5, start
        // = 0 and previous, step 1 gives ((-1 % 5) + 5) % 5 = 4.
        const int i = ((start + (previous ? -step : step)) % n + n) % n;
        if (CanTakeFocus(sequence[static_cast<std::size_t>(i)])) {
            return sequence[static_cast<std::size_t>(i)];
        }
    }
    return nullptr;
}

// The tab sheets paint the page control's body behind them, so that they and their labels look part of it.
void PaintSheetBackground(HWND sheet, HDC dc) {
    // With a theme on the page control, the page control paints its own body into the sheet's DC.
    if (::GetWindowTheme(::GetParent(sheet)) != nullptr) {
        ::DrawThemeParentBackground(sheet, dc, nullptr);
        return;
    }
    RECT client{};
    ::GetClientRect(sheet, &client);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
}

// Themed: the parent's body is drawn under the control, text goes on transparently and the null
// brush keeps the control from filling over it; otherwise the button-face colour fills.
LRESULT SheetControlColour(HWND sheet, HDC dc, HWND control) {
    if (::GetWindowTheme(::GetParent(sheet)) != nullptr) {
        ::DrawThemeParentBackground(control, dc, nullptr);
        ::SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
    }
    ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
}

// A tab sheet only holds its controls: what they tell it goes on to the window, which decides.
LRESULT CALLBACK SheetProc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    // Notifications go to the top window, where WM_COMMAND, WM_NOTIFY and WM_NEXTDLGCTL are
    // handled for both sheets.
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_NEXTDLGCTL:
        return ::SendMessageW(TopWindow(sheet), message, wParam, lParam);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return SheetControlColour(sheet, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_ERASEBKGND:
        PaintSheetBackground(sheet, reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_PRINTCLIENT:
        PaintSheetBackground(sheet, reinterpret_cast<HDC>(wParam));
        // Background only: WM_PRINTCLIENT returns 0 after painting.
        return 0;
    case WM_CLOSE:
        // A multi-line edit sends its parent WM_CLOSE on Esc, as if in a dialog box; a sheet does not close.
        return 0;
    default:
        return ::DefWindowProcW(sheet, message, wParam, lParam);
    }
}

// Enter in a trace field starts its trace, with any shift state, and makes no beep; other keys pass.
LRESULT CALLBACK TraceFieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                DWORD_PTR) noexcept {
    switch (message) {
    // Claiming an Enter key-down keeps IsDialogMessage from turning it into IDOK, so WM_KEYDOWN
    // reaches this procedure instead.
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
        // A non-zero answer means the window used the key, so the edit never sees it; any other
        // key goes on to the edit.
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

} // namespace

// WM_NCCREATE sets hwnd_ while CreateWindowExW is running, so hwnd_ still null afterwards means
// creation failed, including a WM_CREATE handler that threw and answered -1.
TfrmIP::TfrmIP(HINSTANCE instance) : instance_(instance) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    if (!::GetClassInfoExW(instance_, kWindowClass, &existing)) {
        WNDCLASSEXW window{};
        window.cbSize = sizeof(window);
        window.lpfnWndProc = WindowProc;
        window.hInstance = instance_;
        window.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        // White shows around the logo, matching the white brush WM_CTLCOLORSTATIC hands the logo.
        window.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
        window.lpszClassName = kWindowClass;
        // LR_SHARED icons belong to the system and are not destroyed here.
        window.hIcon = static_cast<HICON>(
            ::LoadImageW(instance_, MAKEINTRESOURCEW(IDI_IPTARNELO), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
        window.hIconSm = static_cast<HICON>(::LoadImageW(instance_, MAKEINTRESOURCEW(IDI_IPTARNELO), IMAGE_ICON,
                                                         ::GetSystemMetrics(SM_CXSMICON),
                                                         ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
        if (::RegisterClassExW(&window) == 0) {
            throw win32::SystemError("창 클래스를 등록할 수 없습니다");
        }
        // No background brush: each sheet paints its own background on WM_ERASEBKGND.
        WNDCLASSEXW sheet{};
        sheet.cbSize = sizeof(sheet);
        sheet.lpfnWndProc = SheetProc;
        sheet.hInstance = instance_;
        sheet.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        sheet.lpszClassName = kSheetClass;
        if (::RegisterClassExW(&sheet) == 0) {
            throw win32::SystemError("탭 페이지 클래스를 등록할 수 없습니다");
        }
    }

    // A fixed dialog frame: title bar with a close button only, no resizing.
    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    constexpr DWORD exStyle = WS_EX_DLGMODALFRAME;
    // The client rectangle is grown by the frame and caption of exactly this style, so the
    // window's client area comes out 307 by 352.
    RECT frame{0, 0, kClientWidth, kClientHeight};
    ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    ::CreateWindowExW(exStyle, kWindowClass, kApplicationTitle, style, CW_USEDEFAULT, CW_USEDEFAULT,
                      frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance_, this);
    if (hwnd_ == nullptr) {
        throw win32::SystemError("창을 만들 수 없습니다");
    }
}

// DestroyWindow still runs WM_DESTROY, and with it FormDestroy and PostQuitMessage; the image list
// goes only after the window.
TfrmIP::~TfrmIP() {
    if (hwnd_ != nullptr) {
        ::DestroyWindow(hwnd_);
    }
    if (ilIP != nullptr) {
        ::ImageList_Destroy(ilIP);
    }
}

void TfrmIP::Show(int showCommand) {
    // shown_ is set on the first WM_SHOWWINDOW, so only the first call centres the window.
    if (!shown_) {
        // Centred on the screen at first show.
        RECT bounds{};
        ::GetWindowRect(hwnd_, &bounds);
        const int width = bounds.right - bounds.left;
        const int height = bounds.bottom - bounds.top;
        ::SetWindowPos(hwnd_, nullptr, (::GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                       (::GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::ShowWindow(hwnd_, showCommand);
    ::UpdateWindow(hwnd_);
}

// True means the message was used and the loop must neither translate nor dispatch it; messages
// for other windows are left untouched.
bool TfrmIP::PreTranslate(MSG& msg) {
    if (hwnd_ == nullptr || (msg.hwnd != hwnd_ && !::IsChild(hwnd_, msg.hwnd))) {
        return false;
    }
    if (msg.message == WM_SYSCHAR && msg.wParam != L' ') {
        // The labels' "&" marks are only drawn: no label names a control to focus, so Alt with a letter does
        // nothing (Alt+Space still opens the window menu).
        return true;
    }
    // Tab with Alt held is left to the system.
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && (::GetKeyState(VK_MENU) & 0x8000) == 0) {
        const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
        if ((::GetKeyState(VK_CONTROL) & 0x8000) != 0) {
            // Ctrl+Tab turns the page.
            const int count = TabCtrl_GetItemCount(pcIP);
            // Ctrl+Shift+Tab adds count - 1, which steps back one modulo count: with 3 tabs and
            // the first selected, (0 + 2) % 3 = 2, the last.
            const int next = (TabCtrl_GetCurSel(pcIP) + (shift ? count - 1 : 1)) % count;
            // Unlike TabCtrl_SetCurSel, this sends TCN_SELCHANGE, so the WM_NOTIFY handler swaps
            // the sheets and moves the focus.
            TabCtrl_SetCurFocus(pcIP, next);
            return true;
        }
        // The tab order runs through the page control into the page shown; a control that takes Tab itself
        // (the memo) hands it back through WM_NEXTDLGCTL.
        const LRESULT code = ::SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
        // A control that claims Tab or this message gets the key through IsDialogMessage.
        if ((code & (DLGC_WANTTAB | DLGC_WANTMESSAGE)) == 0) {
            ::SendMessageW(hwnd_, WM_NEXTDLGCTL, shift ? 1 : 0, 0);
            return true;
        }
    }
    // Everything else goes to the dialog manager: Enter becomes a WM_COMMAND with IDOK, and arrows
    // move between buttons.
    return ::IsDialogMessageW(hwnd_, &msg) != FALSE;
}

LRESULT CALLBACK TfrmIP::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    TfrmIP* self = nullptr;
    if (message == WM_NCCREATE) {
        self = static_cast<TfrmIP*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<TfrmIP*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (self == nullptr) {
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }

    LRESULT result = 0;
    // Every handler ends here: what it throws is shown, and the window goes on.
    try {
        result = self->HandleMessage(message, wParam, lParam);
    } catch (const std::exception& error) {
        try {
            self->ShowError(error.what());
        } catch (...) {
            ::MessageBoxW(hwnd, L"오류가 발생했습니다.", kApplicationTitle, MB_OK | MB_ICONERROR);
        }
        // -1 from WM_CREATE makes CreateWindowExW fail, so the constructor throws its own error.
        result = message == WM_CREATE ? -1 : 0;
    } catch (...) {
        ::MessageBoxW(hwnd, L"오류가 발생했습니다.", kApplicationTitle, MB_OK | MB_ICONERROR);
        result = message == WM_CREATE ? -1 : 0;
    }

    // Later messages find no object and go to DefWindowProcW; the cleared hwnd_ keeps the
    // destructor from destroying the window a second time.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
    }
    return result;
}

LRESULT TfrmIP::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        // Controls first: FormCreate applies the font to the controls and sizes the sheets, both
        // of which must already exist.
        CreateControls();
        FormCreate();
        return 0;
    case WM_SHOWWINDOW:
        // Only the first showing runs FormShow.
        if (wParam != FALSE && !shown_) {
            shown_ = true;
            FormShow();
        }
        break;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->hwndFrom == pcIP && header->code == TCN_SELCHANGE) {
            // Tab 0 is the first sheet created, tsChanger.
            const bool changer = TabCtrl_GetCurSel(pcIP) == 0;
            const HWND shown = changer ? tsChanger : tsCollision;
            const HWND hidden = changer ? tsCollision : tsChanger;
            // Read before hiding, because hiding the sheet that holds the focus moves the focus
            // elsewhere.
            const HWND focus = ::GetFocus();
            ::ShowWindow(shown, SW_SHOW);
            ::ShowWindow(hidden, SW_HIDE);
            if (focus != nullptr && ::IsChild(hidden, focus)) {
                // The keyboard went with the page: into the page now shown.
                const HWND first = NextTabStop(TabSequence(pcIP, shown), pcIP, false);
                ::SetFocus(first != nullptr ? first : pcIP);
            }
        }
        return 0;
    }
    case WM_NEXTDLGCTL: {
        // The dialog keyboard interface asks for the next control (Tab) or a given one.
        const HWND sheet = ::IsWindowVisible(tsChanger) ? tsChanger : tsCollision;
        HWND target = nullptr;
        // A non-zero LOWORD(lParam) means wParam is the control to focus; otherwise a non-zero
        // wParam asks for the previous control.
        if (LOWORD(lParam) != 0) {
            target = reinterpret_cast<HWND>(wParam);
        } else {
            target = NextTabStop(TabSequence(pcIP, sheet), ::GetFocus(), wParam != 0);
        }
        if (target != nullptr) {
            ::SetFocus(target);
            // Edit boxes get all their text selected when reached by the keyboard, as in a dialog
            // box.
            if ((::SendMessageW(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) {
                ::SendMessageW(target, EM_SETSEL, 0, -1);
            }
        }
        return 0;
    }
    case kMsgTraceFieldKey: {
        const auto field = reinterpret_cast<HWND>(lParam);
        // Answers 1 only when the field's handler used the key; the field then swallows it.
        if (field == txtIP) {
            return txtIPKeyDown(wParam) ? 1 : 0;
        }
        if (field == txtHost) {
            return txtHostKeyDown(wParam) ? 1 : 0;
        }
        return 0;
    }
    case WM_SETCURSOR:
        if (BusyCursor::Active()) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
            return TRUE;
        }
        break;
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<LRESULT>(::GetStockObject(WHITE_BRUSH)); // the logo sits on the white window
    case WM_SETTINGCHANGE:
        // ApplyDesktopFont returns at once when the font has not changed, so any setting change
        // costs one font read.
        ApplyDesktopFont();
        break;
    case WM_ACTIVATE:
        // The focused control is remembered across switching to other programs, as in a dialog box.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = ::GetFocus();
            if (focus != nullptr && ::IsChild(hwnd_, focus)) {
                ::SetPropW(hwnd_, kFocusProperty, focus);
            }
        } else if (HIWORD(wParam) == 0) {
            auto focus = static_cast<HWND>(::GetPropW(hwnd_, kFocusProperty));
            if (focus == nullptr || !::IsChild(hwnd_, focus) || !::IsWindowVisible(focus)) {
                // A remembered control that is gone, no longer a child or now hidden gives way to
                // the page control.
                focus = pcIP;
            }
            ::SetFocus(focus);
        }
        // Returned without DefWindowProcW, which would otherwise set the focus itself.
        return 0;
    case WM_DESTROY:
        FormDestroy();
        ::RemovePropW(hwnd_, kFocusProperty);
        ::PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return ::DefWindowProcW(hwnd_, message, wParam, lParam);
}

void TfrmIP::CreateControls() {
    imgLogo = ::CreateWindowExW(0, WC_STATICW, nullptr, WS_CHILD | WS_VISIBLE | SS_BITMAP, 8, 4, 290, 60, hwnd_,
                                reinterpret_cast<HMENU>(idImgLogo), instance_, nullptr);
    // logo_ keeps the bitmap alive for as long as the static control shows it.
    logo_.reset(static_cast<HBITMAP>(::LoadImageW(instance_, MAKEINTRESOURCEW(IDB_LOGO), IMAGE_BITMAP, 0, 0, 0)));
    if (imgLogo == nullptr || !logo_) {
        throw win32::SystemError("로고 그림을 불러올 수 없습니다");
    }
    ::SendMessageW(imgLogo, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(logo_.get()));

    // 16 by 16 pictures in 24-bit colour with a mask for the transparent colour.
    ilIP = ::ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, kImageCount, 0);
    win32::unique_hbitmap pictures(
        static_cast<HBITMAP>(::LoadImageW(instance_, MAKEINTRESOURCEW(IDB_ILIP), IMAGE_BITMAP, 0, 0, 0)));
    // ImageList_AddMasked returns -1 on failure; the list keeps its own copy, so `pictures` is
    // released at the end of this function.
    if (ilIP == nullptr || !pictures || ::ImageList_AddMasked(ilIP, pictures.get(), kTransparentColour) < 0) {
        throw win32::SystemError("단추 그림을 불러올 수 없습니다");
    }

    // WS_EX_CONTROLPARENT lets the dialog manager look inside the page control, and so inside the
    // sheets.
    pcIP = ::CreateWindowExW(WS_EX_CONTROLPARENT, WC_TABCONTROLW, nullptr,
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 4, 68, 297, 277,
                             hwnd_, reinterpret_cast<HMENU>(idPcIP), instance_, nullptr);
    if (pcIP == nullptr) {
        throw win32::SystemError("탭 컨트롤을 만들 수 없습니다");
    }
    const struct {
        HWND TfrmIP::*member;
        int id;
        const wchar_t* caption;
        bool visible;
    } sheets[] = {
        {&TfrmIP::tsChanger, idTsChanger, L"IP 관리자", true},
        {&TfrmIP::tsCollision, idTsCollision, L"IP 충돌 Tarnelo", false},
    };
    // `index` counts the sheets from 0, so each sheet's tab index matches its place in the table.
    for (int index = 0; const auto& sheet : sheets) {
        // A modifiable copy, because TCITEMW takes a non-const text pointer.
        std::wstring caption = sheet.caption;
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        TabCtrl_InsertItem(pcIP, index++, &item);
        // Sheets start at zero size; ApplyDesktopFont later fits them to the page's display area.
        this->*sheet.member =
            ::CreateWindowExW(WS_EX_CONTROLPARENT, kSheetClass, sheet.caption,
                              WS_CHILD | WS_CLIPSIBLINGS | (sheet.visible ? WS_VISIBLE : 0), 0, 0, 0, 0, pcIP,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(sheet.id)), instance_, nullptr);
        if (this->*sheet.member == nullptr) {
            throw win32::SystemError("탭 페이지를 만들 수 없습니다");
        }
    }
    // Tab 0 matches the sheet created visible, tsChanger.
    TabCtrl_SetCurSel(pcIP, 0);

    // In tab order; each label stands just before the control it describes.
    const int listHeight = 21 + kDropDownCount * 16;
    // The imeName pointers in this table are stored in the controls' GWLP_USERDATA and read on
    // every focus change.
    static const ControlSpec controls[] = {
        // First tab.
        {&TfrmIP::lblIPAddress, idLblIPAddress, Sheet::Changer, WC_STATICW, L"IP 주소(&I):", kLabel, 0, 4, 88, 49, 13,
         nullptr},
        {&TfrmIP::txtIPAddress, idTxtIPAddress, Sheet::Changer, WC_EDITW, L"", kEdit, WS_EX_CLIENTEDGE, 140, 84, 145,
         21, kChangerIme},
        {&TfrmIP::lblSubnetMask, idLblSubnetMask, Sheet::Changer, WC_STATICW, L"서브넷 마스크(&U):", kLabel, 0, 4, 112,
         92, 13, nullptr},
        {&TfrmIP::txtSubnetMask, idTxtSubnetMask, Sheet::Changer, WC_EDITW, L"", kEdit, WS_EX_CLIENTEDGE, 140, 108, 145,
         21, kChangerIme},
        {&TfrmIP::lblGateway, idLblGateway, Sheet::Changer, WC_STATICW, L"기본 게이트웨이(&D):", kLabel, 0, 4, 136, 104,
         13, nullptr},
        {&TfrmIP::txtGateWay, idTxtGateWay, Sheet::Changer, WC_EDITW, L"", kEdit, WS_EX_CLIENTEDGE, 140, 132, 145, 21,
         kChangerIme},
        {&TfrmIP::lblPrimaryDNS, idLblPrimaryDNS, Sheet::Changer, WC_STATICW, L"기본 설정 DNS 서버(&P):", kLabel, 0, 4,
         168, 120, 13, nullptr},
        {&TfrmIP::txtPrimaryDNS, idTxtPrimaryDNS, Sheet::Changer, WC_EDITW, L"", kEdit, WS_EX_CLIENTEDGE, 140, 164, 145,
         21, kChangerIme},
        {&TfrmIP::lblSecondaryDNS, idLblSecondaryDNS, Sheet::Changer, WC_STATICW, L"보조 DNS 서버(&A):", kLabel, 0, 4,
         192, 93, 13, nullptr},
        {&TfrmIP::txtSecondaryDNS, idTxtSecondaryDNS, Sheet::Changer, WC_EDITW, L"", kEdit, WS_EX_CLIENTEDGE, 140, 188,
         145, 21, kChangerIme},
        {&TfrmIP::lblDevice, idLblDevice, Sheet::Changer, WC_STATICW, L"적용 네트워크 연결", kLabel, 0, 4, 64, 102, 13,
         nullptr},
        {&TfrmIP::cbDevice, idCbDevice, Sheet::Changer, WC_COMBOBOXW, L"", kList, 0, 140, 60, 145, listHeight,
         kChangerIme},
        {&TfrmIP::lblProfile, idLblProfile, Sheet::Changer, WC_STATICW, L"프로파일(&F)", kLabel, 0, 4, 8, 60, 13,
         nullptr},
        {&TfrmIP::cbProfile, idCbProfile, Sheet::Changer, WC_COMBOBOXW, L"", kList, 0, 140, 4, 145, listHeight,
         kChangerIme},
        {&TfrmIP::btnApplyProfile, idBtnApplyProfile, Sheet::Changer, WC_BUTTONW, L"적용", kButton, 0, 216, 220, 69, 25,
         nullptr},
        {&TfrmIP::btnAddProfile, idBtnAddProfile, Sheet::Changer, WC_BUTTONW, L"추가", kButton, 0, 4, 220, 61, 25,
         nullptr},
        {&TfrmIP::btnDelProfile, idBtnDelProfile, Sheet::Changer, WC_BUTTONW, L"삭제", kButton, 0, 68, 220, 61, 25,
         nullptr},
        {&TfrmIP::btnSaveProfile, idBtnSaveProfile, Sheet::Changer, WC_BUTTONW, L"저장", kButton, 0, 132, 220, 61, 25,
         nullptr},
        {&TfrmIP::chkAuto, idChkAuto, Sheet::Changer, WC_BUTTONW, L"자동", WS_TABSTOP | BS_AUTOCHECKBOX, 0, 4, 40, 61,
         17, nullptr},
        {&TfrmIP::Bevel1, idBevel1, Sheet::Changer, WC_STATICW, L"", SS_ETCHEDHORZ, 0, 4, 32, 281, 5, nullptr},
        // Second tab.
        {&TfrmIP::Label1, idLabel1, Sheet::Collision, WC_STATICW, L"IP 주소", kLabel, 0, 4, 4, 37, 13, nullptr},
        {&TfrmIP::txtIP, idTxtIP, Sheet::Collision, WC_EDITW, L"", kEdit, WS_EX_CLIENTEDGE, 4, 20, 205, 21,
         kCollisionIme},
        {&TfrmIP::Label2, idLabel2, Sheet::Collision, WC_STATICW, L"호스트 이름", kLabel, 0, 4, 48, 63, 13, nullptr},
        {&TfrmIP::txtHost, idTxtHost, Sheet::Collision, WC_EDITW, L"", kEdit, WS_EX_CLIENTEDGE, 4, 64, 201, 21,
         kCollisionIme},
        {&TfrmIP::btnIPtoHost, idBtnIPtoHost, Sheet::Collision, WC_BUTTONW, L"추적", kButton, 0, 212, 20, 75, 21,
         nullptr},
        {&TfrmIP::btnHostToIP, idBtnHostToIP, Sheet::Collision, WC_BUTTONW, L"추적", kButton, 0, 212, 64, 75, 21,
         nullptr},
        {&TfrmIP::Label3, idLabel3, Sheet::Collision, WC_STATICW, L"메시지", kLabel, 0, 4, 92, 36, 13, nullptr},
        {&TfrmIP::Memo1, idMemo1, Sheet::Collision, WC_EDITW, L"", kMemo, WS_EX_CLIENTEDGE, 4, 108, 281, 109,
         kCollisionIme},
        {&TfrmIP::btnSendMsg, idBtnSendMsg, Sheet::Collision, WC_BUTTONW, L"빨리 바꿔!! 씨~~", kButton, 0, 152, 220,
         133, 25, nullptr},
    };
    // Controls are created in table order, which is the order the sibling walk in TabSequence
    // later sees.
    for (const auto& spec : controls) {
        const HWND parent = spec.sheet == Sheet::Changer ? tsChanger : tsCollision;
        const HWND control =
            ::CreateWindowExW(spec.exStyle, spec.windowClass, spec.caption, WS_CHILD | WS_VISIBLE | spec.style,
                              spec.left, spec.top, spec.width, spec.height, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), instance_, nullptr);
        if (control == nullptr) {
            throw win32::SystemError("컨트롤을 만들 수 없습니다");
        }
        this->*spec.member = control;
        if (spec.imeName != nullptr) {
            ::SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(spec.imeName));
        }
        // 0 lifts the default text limit of an edit box.
        if (std::wcscmp(spec.windowClass, WC_EDITW) == 0) {
            ::SendMessageW(control, EM_SETLIMITTEXT, 0, 0); // no length limit
        }
    }
    // Subclassed after every control exists, with id 0 and no reference data.
    for (const HWND field : {txtIP, txtHost}) {
        if (!::SetWindowSubclass(field, TraceFieldProc, 0, 0)) {
            throw win32::SystemError("추적 입력란을 준비할 수 없습니다");
        }
    }
}

void TfrmIP::FormCreate() {
    ApplyDesktopFont();
}

void TfrmIP::FormDestroy() {}

// Takes the system's icon-title font for the window and every control, now and whenever it changes.
void TfrmIP::ApplyDesktopFont() {
    // Throws before anything changes when the font cannot be read.
    const LOGFONTW wanted = DesktopLogFont();
    if (font_) {
        LOGFONTW current{};
        // The same font is kept as it is; the controls and sheets are then not touched.
        if (::GetObjectW(font_.get(), sizeof(current), &current) == sizeof(current) && SameFont(current, wanted)) {
            return;
        }
    }
    win32::unique_hfont font(::CreateFontIndirectW(&wanted));
    if (!font) {
        throw win32::SystemError("바탕 화면 글꼴을 만들 수 없습니다");
    }
    ::EnumChildWindows(
        hwnd_,
        [](HWND control, LPARAM lParam) -> BOOL {
            ::SendMessageW(control, WM_SETFONT, static_cast<WPARAM>(lParam), TRUE);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(font.get()));
    // Labels are measured after the new font is set, so they fit its size.
    for (const HWND label : {lblProfile, lblDevice, lblIPAddress, lblSubnetMask, lblGateway, lblPrimaryDNS,
                             lblSecondaryDNS, Label1, Label2, Label3}) {
        FitLabelToText(label, font.get());
    }
    // Replacing font_ destroys the previous font only after every control has switched away from
    // it.
    font_ = std::move(font); // the controls no longer use the old one

    // The tabs' height follows the font; the sheets fill the page control's display area.
    RECT display{};
    ::GetClientRect(pcIP, &display);
    // FALSE turns the page control's client rectangle into its display area below the tabs, whose
    // height follows the new font.
    TabCtrl_AdjustRect(pcIP, FALSE, &display);
    for (const HWND sheet : {tsChanger, tsCollision}) {
        ::SetWindowPos(sheet, nullptr, display.left, display.top, display.right - display.left,
                       display.bottom - display.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TfrmIP::OnCommand(WORD id, WORD code, HWND control) {
    // Focus notifications only choose the input method: EN_SETFOCUS from any edit box,
    // CBN_SETFOCUS from the two lists.
    if (code == EN_SETFOCUS || (code == CBN_SETFOCUS && (id == idCbProfile || id == idCbDevice))) {
        SelectInputMethod(control);
        return;
    }
    switch (id) {
    // IsDialogMessage sends IDOK when Enter reaches a control that does not claim it.
    case IDOK: {
        // Enter on a focused button presses it, as in a dialog box.
        const HWND focus = ::GetFocus();
        if (focus != nullptr && ::IsChild(hwnd_, focus) &&
            (::SendMessageW(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
            // Re-enters as a click from the focused button: Enter on btnAddProfile reaches
            // btnAddProfileClick through the BN_CLICKED switch below.
            OnCommand(static_cast<WORD>(::GetDlgCtrlID(focus)), BN_CLICKED, focus);
        }
        return;
    }
    case idCbProfile:
        // Only a change of selection loads a profile; other list notifications are ignored.
        if (code == CBN_SELCHANGE) {
            cbProfileSelect();
        }
        return;
    default:
        break;
    }
    // Every id left from here is a button or the check box, which act on clicks alone.
    if (code != BN_CLICKED) {
        return;
    }
    switch (id) {
    case idChkAuto:
        chkAutoClick();
        break;
    case idBtnAddProfile:
        btnAddProfileClick();
        break;
    case idBtnDelProfile:
        btnDelProfileClick();
        break;
    case idBtnSaveProfile:
        btnSaveProfileClick();
        break;
    case idBtnApplyProfile:
        btnApplyProfileClick();
        break;
    case idBtnIPtoHost:
        btnIPtoHostClick();
        break;
    case idBtnHostToIP:
        btnHostToIPClick();
        break;
    case idBtnSendMsg:
        btnSendMsgClick();
        break;
    default:
        break;
    }
}

// Called through kMsgTraceFieldKey; true makes the field swallow the key, so Enter starts the
// trace with no beep.
bool TfrmIP::txtIPKeyDown(WPARAM key) {
    if (key != VK_RETURN) {
        return false;
    }
    btnIPtoHostClick();
    return true;
}

// Same as txtIPKeyDown, for the host field and its trace button.
bool TfrmIP::txtHostKeyDown(WPARAM key) {
    if (key != VK_RETURN) {
        return false;
    }
    btnHostToIPClick();
    return true;
}

} // namespace tarnelo
