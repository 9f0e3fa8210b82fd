#include "app/frame/TfrmIP.h"

#include "app/frame/BusyCursor.h"
#include "app/frame/DesktopFont.h"
#include "app/frame/InputMethod.h"
#include "app/frame/WindowParts.h"
#include "app/res/resource.h"
#include "app/shared/Application.h"
#include "app/shared/ControlIds.h"
#include "controls/drawing/DcGuards.h"
#include "controls/framework/ControlMessages.h"
#include "controls/util/WindowDpi.h"
#include "platform/win32/SingleInstance.h"
#include "platform/win32/SystemError.h"
#include "platform/win32/Utf16.h"
#include "text/Messages.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <exception>

namespace tarnelo {

using namespace window_parts;

namespace {

constexpr wchar_t kWindowClass[] = L"TfrmIP";

// At 96 dpi.
constexpr int kClientWidth = 307;
constexpr int kClientHeight = 352;

// A fixed dialog frame: title bar with a close button only, no resizing.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

} // namespace

TfrmIP::TfrmIP(HINSTANCE instance, WindowStart start)
    : BaseWindow(TControls::ctLibrary), instance_(instance), start_(start) {
    jobs_.Changed = [this] { OnJobsChanged(); };
    changer_.AppliedTo = [this](const std::string& profile, const std::string& connection) {
        tray_->RecordUse(profile, connection);
    };
    changer_.ShowNotice = [this](const std::string& title, const std::string& text) { tray_->ShowNotice(title, text); };
    WNDCLASSEXW window{};
    window.hInstance = instance_;
    window.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    window.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    window.lpszClassName = kWindowClass;
    window.hIcon = static_cast<HICON>(
        ::LoadImageW(instance_, MAKEINTRESOURCEW(IDI_IPTARNELO), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    window.hIconSm =
        static_cast<HICON>(::LoadImageW(instance_, MAKEINTRESOURCEW(IDI_IPTARNELO), IMAGE_ICON,
                                        ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    RegisterClass(window, "창을 준비할 수 없습니다");
    TabSheet::Register(instance_);

    // Sized for 96 dpi here; once the window knows its DPI, it sizes itself for that (WM_CREATE).
    CreateTopLevel({.ClassName = kWindowClass,
                    .Title = kApplicationTitle,
                    .Style = kStyle,
                    .ExStyle = kExStyle,
                    .Instance = instance_},
                   kClientWidth, kClientHeight, "창을 만들 수 없습니다");
}

// The window goes first, while the font, the pictures, the buttons and the pages it uses are still there.
TfrmIP::~TfrmIP() {
    DestroyHandle();
}

void TfrmIP::Show(int showCommand) {
    if (!shown_) {
        CentreOnScreen(Handle());
    }
    ::ShowWindow(Handle(), showCommand);
    ::UpdateWindow(Handle());
    if (startUpPiece_ < kStartUpDone) {
        ::SetTimer(Handle(), kStartUpTimer, USER_TIMER_MINIMUM, nullptr);
    }
}

// Every handler ends here: what it throws is shown, and the window goes on (one that fails to create itself
// does not).
LRESULT TfrmIP::HandleFailure(UINT message, WPARAM, LPARAM, std::exception_ptr error) noexcept {
    ShowFailure(error);
    return message == WM_CREATE ? -1 : 0;
}

// The window paints its logo over its background (PaintInto): on the screen, and into a DC a button gives it to
// show what lies under it, which leaves the screen's update region alone. Its controls' own notices have gone back
// to them first.
LRESULT TfrmIP::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        FormCreate();
        return 0;
    case WM_PAINT:
        return PaintOnScreen();
    case WM_SIZE:
        if (status_.Created()) {
            status_.LayOut(dpi_);
        }
        return 0;
    case kMsgConnectionsChanged:
        changer_.ConnectionsNotice();
        return 0;
    case WM_DEVICECHANGE:
        if (shown_) {
            changer_.ConnectionsChanged();
        }
        return TRUE;
    case WM_DPICHANGED:
        OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_SHOWWINDOW:
        if (wParam != FALSE && !shown_) {
            shown_ = true;
            FormShow(); // the lists are filled when the window first shows
        }
        break;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_NOTIFY:
        OnNotify(*reinterpret_cast<NMHDR*>(lParam));
        return 0;
    case WM_NEXTDLGCTL:
        OnNextDlgCtl(wParam, lParam);
        return 0;
    case kMsgJobDone:
        jobs_.Deliver();
        return 0;
    case WM_TIMER:
        if (wParam == kStartUpTimer) {
            RunStartUpPiece();
        }
        return 0;
    case kMsgAddTrayIcon:
        tray_->AddIcon();
        return 0;
    case kMsgExit:
        ::DestroyWindow(Handle());
        return 0;
    case WM_CLOSE:
        if (start_ == WindowStart::IconOnly) {
            ::ShowWindow(Handle(), SW_HIDE); // back to the icon; "종료" ends the program
            return 0;
        }
        break;
    case WM_SETCURSOR:
        if (BusyCursor::Active()) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
            return TRUE;
        }
        break;
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<LRESULT>(::GetStockObject(WHITE_BRUSH)); // the logo sits on the white window
    case WM_SETTINGCHANGE:
        ApplyDesktopFont();
        break;
    case WM_ACTIVATE:
        OnActivate(wParam);
        return 0;
    case WM_DESTROY:
        FormDestroy();
        return 0;
    default:
        if (message == win32::ShowWindowMessage()) {
            BringToFront();
            return 0;
        }
        break;
    }
    return DefaultHandling(message, wParam, lParam);
}

void TfrmIP::BringToFront() {
    if (::IsIconic(Handle())) {
        ::ShowWindow(Handle(), SW_RESTORE);
    } else {
        Show(SW_SHOW);
    }
    ::SetForegroundWindow(Handle());
}

// While a job runs the wait cursor shows over the window, which goes on answering; each page turns off what would
// start another of its jobs.
void TfrmIP::OnJobsChanged() {
    if (jobs_.Running(kProfileJobs) || jobs_.Running(kTraceJobs) || jobs_.Running(kSendJobs)) {
        if (!busy_) {
            busy_.emplace();
        }
    } else {
        busy_.reset();
    }
    changer_.JobsChanged();
    if (collisionCreated_) {
        collision_.JobsChanged();
    }
}

void TfrmIP::FormCreate() {
    jobs_.Attach(Handle());
    dialogs_.emplace(Handle(), instance_);
    tray_.emplace(instance_,
                  TrayController::Window{Handle(), [this] { BringToFront(); },
                                         [this] { ::PostMessageW(Handle(), kMsgExit, 0, 0); },
                                         [this](std::exception_ptr error) { ShowFailure(error); }},
                  *dialogs_, jobs_, changer_);
    dpi_ = WindowDpi(Handle());
    font_ = CreateDesktopFont(DesktopLogFont(dpi_));
    LoadPictures();
    CreateControls();
    FitStatusBar(); // the window's size, once, with the status bar's height
    // A second start of the program asks this window to show itself, even when it runs with more rights.
    win32::AcceptShowWindowMessage(Handle());
    if (start_ == WindowStart::IconOnly) {
        ::PostMessageW(Handle(), kMsgAddTrayIcon, 0, 0);
    }
}

// Nothing more is shown; an Apply under way is waited for, within its limit, so that netsh is not cut off halfway.
void TfrmIP::FormDestroy() {
    changer_.StopListening(); // no notice is posted to a window that has gone
    jobs_.Close();
    busy_.reset();
    tray_->RemoveIcon();
    ::RemovePropW(Handle(), kFocusProperty);
    ::PostQuitMessage(0);
}

// The lists are filled before the first paint; the rest waits until the window is on the screen and answers.
void TfrmIP::FormShow() {
    changer_.FormShow();
    startUpPiece_ = 0;
}

void TfrmIP::FinishStartUp() {
    while (startUpPiece_ < kStartUpDone) {
        RunStartUpPiece();
    }
}

void TfrmIP::RunStartUpPiece() {
    if (startUpPiece_ >= kStartUpDone) {
        ::KillTimer(Handle(), kStartUpTimer);
        return;
    }
    const int piece = startUpPiece_++;
    if (startUpPiece_ == kStartUpDone) {
        ::KillTimer(Handle(), kStartUpTimer);
    }
    switch (piece) {
    case kStatusBar:
        status_.CreateTip(Handle(), instance_);
        changer_.ProfilesChanged(); // the status bar's first read, on a worker
        break;
    case kConnectionNotices:
        changer_.ListenForConnectionChanges(Handle(), kMsgConnectionsChanged);
        break;
    case kSecondPage:
        CreateCollisionPage();
        break;
    case kTrayIcon:
        tray_->AddIcon(); // shell32, and the tip's reads
        break;
    }
}

// The pages' designed size, and the status bar's height below them. Until the window first shows, it stays centred
// on the screen at its size, so that showing it moves nothing.
void TfrmIP::SizeForDpi() {
    const int height = ScaleForDpi(kClientHeight, dpi_) + (status_.Created() ? status_.Height() : 0);
    SetClientSize(Handle(), ScaleForDpi(kClientWidth, dpi_), height, kStyle, kExStyle, dpi_, !shown_);
}

// The window went to a screen of another DPI (or the user changed the scale): pictures, places, sizes and font for
// the new DPI, at the place the system suggests. Its size is its own for the DPI: the status bar's height follows
// the font, which does not scale exactly as the rectangle the system scaled.
void TfrmIP::OnDpiChanged(int dpi, const RECT& suggested) {
    if (dpi <= 0) {
        return;
    }
    dpi_ = dpi;
    ::SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    LoadPictures();
    LayOut();
    ApplyDesktopFont(true);
}

// Takes the system's icon-title font at the window's DPI for the window and every control, now and whenever it
// changes.
void TfrmIP::ApplyDesktopFont(bool relayOut) {
    const LOGFONTW wanted = DesktopLogFont(dpi_);
    LOGFONTW current{};
    const bool same =
        font_ && ::GetObjectW(font_.get(), sizeof(current), &current) == sizeof(current) && SameFont(current, wanted);
    if (same && !relayOut) {
        return;
    }
    // Before the first show nothing is on screen to redraw: the controls only take the font.
    const bool visible = ::IsWindowVisible(Handle()) != FALSE;
    if (!same) {
        win32::unique_hfont font = CreateDesktopFont(wanted);
        SetControlsFont(Handle(), font.get(), visible);
        font_ = std::move(font); // the controls no longer use the old one
    }
    FitLabels(changer_);
    if (collisionCreated_) {
        FitLabels(collision_);
    }

    // The tabs' height follows the font; the sheets fill the page control's display area.
    const RECT display = SheetBounds();
    for (const HWND sheet : {tsChanger, tsCollision}) {
        ::SetWindowPos(sheet, nullptr, display.left, display.top, display.right - display.left,
                       display.bottom - display.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The status bar's height follows the font, and the window's follows it.
    FitStatusBar();
    if (visible) {
        ::RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

void TfrmIP::FitLabels(const Page& page) {
    const win32::unique_hdc measure(::CreateCompatibleDC(nullptr));
    const SelectObjectGuard select(measure.get(), font_.get());
    for (const HWND label : page.Labels()) {
        FitLabelToText(label, measure.get());
    }
}

void TfrmIP::OnCommand(WORD id, WORD code, HWND control) {
    if (code == EN_SETFOCUS || code == CBN_SETFOCUS) {
        for (const Page* page : {static_cast<const Page*>(&changer_), static_cast<const Page*>(&collision_)}) {
            if (const wchar_t* imeName = page->ImeNameOf(control)) {
                SelectInputMethod(imeName);
                return;
            }
        }
    }
    if (id == IDOK) {
        PressFocusedButton(Handle()); // Enter
        return;
    }
    if (!changer_.OnCommand(id, code, control) && collisionCreated_) {
        collision_.OnCommand(id, code, control);
    }
}

void TfrmIP::FitStatusBar() {
    status_.FitHeight();
    SizeForDpi();
    status_.LayOut(dpi_);
}

void TfrmIP::TakeCurrentSettings() {
    if (TabCtrl_GetCurSel(pcIP) != 0) {
        TabCtrl_SetCurFocus(pcIP, 0);
    }
    changer_.TakeCurrentSettings();
}

} // namespace tarnelo
