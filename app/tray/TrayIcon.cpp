#include "app/tray/TrayIcon.h"

#include "app/res/resource.h"
#include "platform/win32/KeptAnswer.h"
#include "platform/win32/SystemLibrary.h"

#include <shellapi.h>
#include <windowsx.h>

#include <cwchar>

namespace tarnelo {

namespace {

constexpr UINT kIconId = 1;
// The icon's notices to its window; the event in the low word of lParam (NOTIFYICON_VERSION_4).
constexpr UINT kMsgIconNotice = WM_APP + 1;

// Copies as much of the text as the field holds, with its closing zero, never half a surrogate pair.
template <std::size_t N> void CopyCut(wchar_t (&field)[N], const std::wstring& text) {
    std::size_t length = text.size() < N ? text.size() : N - 1;
    if (length < text.size() && length > 0 && IS_HIGH_SURROGATE(text[length - 1])) {
        --length;
    }
    std::wmemcpy(field, text.c_str(), length);
    field[length] = L'\0';
}

using NotifyFunction = decltype(::Shell_NotifyIconW);

NotifyFunction* NotifyIcon() {
    static win32::KeptAnswer<NotifyFunction*> notify;
    return notify.Get([] { return win32::SystemFunction<NotifyFunction>(L"shell32.dll", "Shell_NotifyIconW"); });
}

} // namespace

TrayIcon::TrayIcon(HINSTANCE instance)
    : taskbarCreated_(::RegisterWindowMessageW(L"TaskbarCreated")),
      icon_(static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(IDI_IPTARNELO), IMAGE_ICON,
                                            ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON),
                                            LR_SHARED))) {
    WNDCLASSEXW window{};
    window.hInstance = instance;
    window.lpszClassName = kWindowClass;
    RegisterClass(window, "알림 영역 아이콘을 준비할 수 없습니다");
    // Hidden, and top-level: the shell's broadcast reaches top-level windows only, and the menu needs a window
    // that can come to the foreground.
    CreateHandle({.ClassName = kWindowClass, .Title = L"IP Tarnelo", .Style = WS_POPUP, .Instance = instance},
                 "알림 영역 아이콘을 만들 수 없습니다");
    // Run as administrator, the program still hears a taskbar that started with the user's rights.
    ::ChangeWindowMessageFilterEx(Handle(), taskbarCreated_, MSGFLT_ALLOW, nullptr);
}

TrayIcon::~TrayIcon() {
    Remove();
    DestroyHandle();
}

bool TrayIcon::Notify(DWORD action, UINT flags) {
    NotifyFunction* const notify = NotifyIcon();
    if (notify == nullptr) {
        return false;
    }
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = Handle();
    data.uID = kIconId;
    data.uFlags = flags;
    data.uCallbackMessage = kMsgIconNotice;
    data.hIcon = icon_;
    CopyCut(data.szTip, tip_);
    if ((flags & NIF_INFO) != 0) {
        CopyCut(data.szInfoTitle, balloonTitle_);
        CopyCut(data.szInfo, balloonText_);
        data.dwInfoFlags = NIIF_INFO;
    }
    if (action == NIM_SETVERSION) {
        data.uVersion = NOTIFYICON_VERSION_4;
    }
    return notify(action, &data) != FALSE;
}

bool TrayIcon::Add(const std::wstring& tip) {
    wanted_ = true;
    tip_ = tip;
    if (!shown_) {
        shown_ = Notify(NIM_ADD, NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP);
        if (shown_) {
            Notify(NIM_SETVERSION, 0);
        }
    }
    return shown_;
}

void TrayIcon::SetTip(const std::wstring& tip) {
    if (tip == tip_) {
        return;
    }
    tip_ = tip;
    if (shown_) {
        Notify(NIM_MODIFY, NIF_TIP | NIF_SHOWTIP);
    }
}

void TrayIcon::ShowBalloon(const std::wstring& title, const std::wstring& text) {
    balloonTitle_ = title;
    balloonText_ = text;
    if (shown_) {
        Notify(NIM_MODIFY, NIF_INFO);
    }
}

void TrayIcon::Remove() noexcept {
    if (shown_) {
        Notify(NIM_DELETE, 0);
        shown_ = false;
    }
}

// The notification area's own rule for a menu of an icon: its window comes to the foreground first, so that a click
// elsewhere closes the menu, and a message after it, so that the next click on the icon opens it again.
void TrayIcon::TrackMenu(HMENU menu, POINT at) {
    ::SetForegroundWindow(Handle());
    const UINT align = ::GetSystemMetrics(SM_MENUDROPALIGNMENT) != 0 ? TPM_RIGHTALIGN : TPM_LEFTALIGN;
    ::TrackPopupMenuEx(menu, align | TPM_BOTTOMALIGN | TPM_RIGHTBUTTON, at.x, at.y, Handle(), nullptr);
    ::PostMessageW(Handle(), WM_NULL, 0, 0);
}

LRESULT TrayIcon::HandleFailure(UINT, WPARAM, LPARAM, std::exception_ptr error) noexcept {
    if (Failed) {
        Failed(error);
    }
    return 0;
}

LRESULT TrayIcon::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == taskbarCreated_) {
        // A new taskbar knows no icon of ours.
        shown_ = false;
        if (wanted_) {
            Add(tip_);
        }
        return 0;
    }
    switch (message) {
    case kMsgIconNotice:
        switch (LOWORD(lParam)) {
        case NIN_SELECT:
        case WM_LBUTTONDBLCLK:
            if (Open) {
                Open();
            }
            return 0;
        case WM_CONTEXTMENU:
        case NIN_KEYSELECT:
            if (Menu) {
                Menu(POINT{GET_X_LPARAM(wParam), GET_Y_LPARAM(wParam)});
            }
            return 0;
        case WM_MOUSEMOVE:
            if (Hover) {
                Hover();
            }
            return 0;
        default:
            return 0;
        }
    case WM_COMMAND:
        if (HIWORD(wParam) == 0 && lParam == 0 && Command) {
            Command(LOWORD(wParam));
        }
        return 0;
    default:
        break;
    }
    return DefaultHandling(message, wParam, lParam);
}

} // namespace tarnelo
