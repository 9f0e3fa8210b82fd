#include "app/frame/StatusBar.h"

#include "app/shared/ControlIds.h"
#include "app/shared/ControlTable.h"
#include "controls/util/DpiScale.h"
#include "platform/win32/SystemError.h"
#include "platform/win32/Utf16.h"

#include <commctrl.h>

#include <utility>

namespace tarnelo {

namespace {

// At 96 dpi: the tools button's width, and the room kept free around it inside the status bar.
constexpr int kToolsWidth = 56;
constexpr int kToolsMargin = 1;

} // namespace

void StatusBar::Create(HWND parent, HINSTANCE instance, int dpi, Function<void()> takeCurrentSettings,
                       Function<void(std::exception_ptr)> failed) {
    // No size grip: the window keeps its size.
    bar_ = ::CreateWindowExW(0, STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBT_TOOLTIPS, 0, 0,
                             0, 0, parent, reinterpret_cast<HMENU>(idSbStatus), instance, nullptr);
    if (bar_ == nullptr) {
        win32::ThrowSystemError("상태 표시줄을 만들 수 없습니다");
    }
    mnuTools.Add("현재 설정 가져오기(&G)", std::move(takeCurrentSettings));
    btnTools.SetFlat(false);
    btnTools.SetDropDownMenu(&mnuTools);
    btnTools.SetShowDropDownArrow(true);
    // A mouse press drops the menu down itself; the keyboard's click (Space, Enter) comes here.
    btnTools.OnClick = [this] { ShowToolsMenu(); };
    btnTools.OnError = std::move(failed);
    btnTools.CreateHandle(parent, idBtnTools, {0, 0, ScaleForDpi(kToolsWidth, dpi), ScaleForDpi(20, dpi)}, "도구");
    // Over the status bar, which leaves it alone (WS_CLIPSIBLINGS).
    ::SetWindowPos(btnTools.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void StatusBar::FitHeight() {
    ::SendMessageW(bar_, WM_SIZE, 0, 0); // takes its height from its font
}

int StatusBar::Height() const {
    RECT bar{};
    ::GetWindowRect(bar_, &bar);
    return bar.bottom - bar.top;
}

void StatusBar::LayOut(int dpi) {
    ::SendMessageW(bar_, WM_SIZE, 0, 0); // along the bottom, as wide as the window
    RECT client{};
    ::GetClientRect(::GetParent(bar_), &client);
    const int height = Height();
    const int margin = ScaleForDpi(kToolsMargin, dpi);
    const int width = ScaleForDpi(kToolsWidth, dpi);
    const RECT tools{client.right - margin - width, client.bottom - height + margin + 1, client.right - margin,
                     client.bottom - margin};
    Place(btnTools.Handle(), tools);
    int parts[] = {tools.left - margin, -1};
    ::SendMessageW(bar_, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
}

void StatusBar::Show(const std::string& text) {
    const std::wstring line = win32::Widen(text);
    ::SendMessageW(bar_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(line.c_str()));
    // The whole line when the part cuts it short.
    ::SendMessageW(bar_, SB_SETTIPTEXTW, 0, reinterpret_cast<LPARAM>(line.c_str()));
}

// Below the button, as a press drops it down.
void StatusBar::ShowToolsMenu() {
    RECT button{};
    ::GetWindowRect(btnTools.Handle(), &button);
    mnuTools.Popup(button.left, button.bottom);
}

} // namespace tarnelo
