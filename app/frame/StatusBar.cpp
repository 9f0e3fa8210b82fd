#include "app/frame/StatusBar.h"

#include "app/shared/ControlIds.h"
#include "app/shared/ControlTable.h"
#include "controls/drawing/DcGuards.h"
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

void StatusBar::Create(HWND parent, HINSTANCE instance, int dpi, HFONT font, Function<void()> takeCurrentSettings,
                       Function<void(std::exception_ptr)> failed) {
    // No size grip: the window keeps its size.
    bar_ = ::CreateWindowExW(0, STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent,
                             reinterpret_cast<HMENU>(idSbStatus), instance, nullptr);
    if (bar_ == nullptr) {
        win32::ThrowSystemError("상태 표시줄을 만들 수 없습니다");
    }
    ::SendMessageW(bar_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    mnuTools.Add("현재 설정 가져오기(&G)", std::move(takeCurrentSettings));
    btnTools.SetFlat(false);
    btnTools.SetDropDownMenu(&mnuTools);
    btnTools.SetShowDropDownArrow(true);
    // A mouse press drops the menu down itself; the keyboard's click (Space, Enter) comes here.
    btnTools.OnClick = [this] { ShowToolsMenu(); };
    btnTools.OnError = std::move(failed);
    btnTools.CreateHandle(parent, idBtnTools, {0, 0, ScaleForDpi(kToolsWidth, dpi), ScaleForDpi(20, dpi)}, "도구");
    ::SendMessageW(btnTools.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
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
}

// The bar's own tips (SBT_TOOLTIPS) would make their window with the bar, before the first paint; this one comes
// after it, and asks for its text when it is about to show.
void StatusBar::CreateTip(HWND window, HINSTANCE instance) {
    if (tip_ != nullptr) {
        return;
    }
    tip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, instance,
                             nullptr);
    if (tip_ == nullptr) {
        return; // the line shows all the same
    }
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(bar_);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    ::SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

bool StatusBar::OnNotify(NMHDR& header) {
    if (tip_ == nullptr || header.hwndFrom != tip_ || header.code != TTN_GETDISPINFOW) {
        return false;
    }
    // Kept until the tip asks again; an empty text shows no tip.
    tipText_ = CutShortLine();
    auto& info = reinterpret_cast<NMTTDISPINFOW&>(header);
    info.lpszText = tipText_.data();
    info.hinst = nullptr;
    return true;
}

std::wstring StatusBar::CutShortLine() const {
    const auto length = LOWORD(::SendMessageW(bar_, SB_GETTEXTLENGTHW, 0, 0));
    std::wstring line(length + 1U, L'\0');
    ::SendMessageW(bar_, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(line.data()));
    line.resize(length);
    RECT part{};
    int borders[3] = {};
    if (line.empty() || !::SendMessageW(bar_, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&part))) {
        return {};
    }
    ::SendMessageW(bar_, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    const win32::WindowDC dc(bar_);
    const SelectObjectGuard font(dc.get(), reinterpret_cast<HGDIOBJ>(::SendMessageW(bar_, WM_GETFONT, 0, 0)));
    SIZE extent{};
    ::GetTextExtentPoint32W(dc.get(), line.c_str(), static_cast<int>(line.size()), &extent);
    const int room = part.right - part.left - 2 * (borders[0] + ::GetSystemMetrics(SM_CXEDGE));
    return extent.cx > room ? line : std::wstring();
}

// Below the button, as a press drops it down.
void StatusBar::ShowToolsMenu() {
    RECT button{};
    ::GetWindowRect(btnTools.Handle(), &button);
    mnuTools.Popup(button.left, button.bottom);
}

} // namespace tarnelo
