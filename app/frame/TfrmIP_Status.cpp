// The status bar below the pages: one line on the selected connection's state (the first page writes it), and at
// its right end the tools button, whose menu holds "현재 설정 가져오기". The window's client area is the pages'
// designed size and the status bar's height, which follows the font. The system's notices of changed interfaces
// and addresses come as one message a burst; the first page then reads the connections again.

#include "app/frame/ControlIds.h"
#include "app/frame/ControlTable.h"
#include "app/frame/TfrmIP.h"
#include "app/frame/WindowParts.h"
#include "controls/util/DpiScale.h"
#include "platform/win32/SystemError.h"
#include "platform/win32/Utf16.h"

#include <commctrl.h>

namespace tarnelo {

using namespace window_parts;

namespace {

// At 96 dpi: the tools button's width, and the room kept free around it inside the status bar.
constexpr int kToolsWidth = 56;
constexpr int kToolsMargin = 1;

} // namespace

void TfrmIP::CreateStatusBar() {
    // No size grip: the window keeps its size.
    sbStatus = ::CreateWindowExW(0, STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBT_TOOLTIPS,
                                 0, 0, 0, 0, Handle(), reinterpret_cast<HMENU>(idSbStatus), instance_, nullptr);
    if (sbStatus == nullptr) {
        throw win32::SystemError("상태 표시줄을 만들 수 없습니다");
    }
    mnuTools.Add("현재 설정 가져오기(&G)", [this] { TakeCurrentSettings(); });
    btnTools.SetFlat(false);
    btnTools.SetDropDownMenu(&mnuTools);
    btnTools.SetShowDropDownArrow(true);
    // A mouse press drops the menu down itself; the keyboard's click (Space, Enter) comes here.
    btnTools.OnClick = [this] { ShowToolsMenu(); };
    btnTools.OnError = [this](std::exception_ptr error) { ShowFailure(error); };
    btnTools.CreateHandle(Handle(), idBtnTools, {0, 0, ScaleForDpi(kToolsWidth, dpi_), ScaleForDpi(20, dpi_)}, "도구");
    // Over the status bar, which leaves it alone (WS_CLIPSIBLINGS).
    ::SetWindowPos(btnTools.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

int TfrmIP::StatusBarHeight() const {
    RECT bar{};
    ::GetWindowRect(sbStatus, &bar);
    return bar.bottom - bar.top;
}

void TfrmIP::FitStatusBar() {
    ::SendMessageW(sbStatus, WM_SIZE, 0, 0); // takes its height from its font
    SizeForDpi();
    LayOutStatusBar();
}

void TfrmIP::LayOutStatusBar() {
    ::SendMessageW(sbStatus, WM_SIZE, 0, 0); // along the bottom, as wide as the window
    RECT client{};
    ::GetClientRect(Handle(), &client);
    const int height = StatusBarHeight();
    const int margin = ScaleForDpi(kToolsMargin, dpi_);
    const int width = ScaleForDpi(kToolsWidth, dpi_);
    const RECT tools{client.right - margin - width, client.bottom - height + margin + 1, client.right - margin,
                     client.bottom - margin};
    Place(btnTools.Handle(), tools);
    int parts[] = {tools.left - margin, -1};
    ::SendMessageW(sbStatus, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
}

void TfrmIP::ShowStatus(const std::string& text) {
    const std::wstring line = win32::Widen(text);
    ::SendMessageW(sbStatus, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(line.c_str()));
    // The whole line when the part cuts it short.
    ::SendMessageW(sbStatus, SB_SETTIPTEXTW, 0, reinterpret_cast<LPARAM>(line.c_str()));
}

// Below the button, as a press drops it down.
void TfrmIP::ShowToolsMenu() {
    RECT button{};
    ::GetWindowRect(btnTools.Handle(), &button);
    mnuTools.Popup(button.left, button.bottom);
}

// The fields it fills are on the first page: that page is shown first.
void TfrmIP::TakeCurrentSettings() {
    if (TabCtrl_GetCurSel(pcIP) != 0) {
        TabCtrl_SetCurFocus(pcIP, 0);
    }
    changer_.TakeCurrentSettings();
}

// Where the system takes no registration (or, as Wine, never calls), the list is still read again when it drops
// down and when a device comes or goes.
void TfrmIP::ListenForConnectionChanges() {
    connectionNotices_.emplace(Handle(), kMsgConnectionsChanged, connectionGate_);
}

} // namespace tarnelo
