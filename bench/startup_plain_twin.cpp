// The plain twin for timing start-up: what the system alone costs for a window like the program's. The same frame,
// size, icon and manifest (common controls 6, DPI awareness) and the same DLLs, loaded when the program loads them;
// a tab control with the program's two tabs; the first tab's Korean labels and its two lists, filled with as many
// items as the program's (one connection, `count` profile names), in the desktop font; a status bar at the bottom
// and an icon in the notification area, added after the first paint at a timer's priority as the program adds its
// own. None of the program's logic or own controls: no pictures, no buttons, no edit boxes, no files or registry
// read. Its lists carry the program's control ids, so that the bench waits for them alike.
// With /controls it also has the system's windows that the program shows at its first paint beyond these, each as
// plain as the system makes it: the first tab's five edit boxes and check box, its four buttons and the status bar's
// tools button as owner-drawn buttons that draw a face and a caption, and the second tab's hidden sheet. That is
// the platform's own cost for the program's first paint, without the program's pictures, drawing or logic.
//   startup_plain_twin [count] [/controls]    count: the profile list's items, 3 unless given

#include "app/res/resource.h"
#include "app/shared/ControlIds.h"
#include "controls/drawing/DcGuards.h"
#include "platform/win32/Handles.h"

#include <windows.h>

#include <winsock2.h>

#include <commctrl.h>
#include <imm.h>
#include <lm.h>
#include <shellapi.h>
#include <uxtheme.h>

// icmpapi.h needs ipexport.h before it.
#include <ipexport.h>

#include <icmpapi.h>

#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

constexpr wchar_t kTitle[] = L"IP Tarnelo";
constexpr UINT kTrayMessage = WM_APP + 1;
constexpr UINT_PTR kIconTimer = 1;

// One function of every DLL the program imports, so that the loader maps and starts each of them as it does for
// the program; none is called here. Those the program delay-loads (iphlpapi, netapi32, uxtheme) are delay-loaded
// here too (bench/CMakeLists.txt): none of them is loaded until called, as in the program, whose common controls
// load uxtheme themselves. shell32 is loaded when the icon is added, as the program loads it.
const void* volatile kImports[] = {
    reinterpret_cast<const void*>(&::RegCloseKey),    reinterpret_cast<const void*>(&::ImageList_Create),
    reinterpret_cast<const void*>(&::DeleteObject),   reinterpret_cast<const void*>(&::ImmIsIME),
    reinterpret_cast<const void*>(&::IcmpCreateFile), reinterpret_cast<const void*>(&::NetApiBufferFree),
    reinterpret_cast<const void*>(&::GetWindowTheme), reinterpret_cast<const void*>(&::WSAStartup),
};

struct Label {
    const wchar_t* caption;
    int left, top, width, height;
};

const Label kLabels[] = {
    {L"프로파일(&F)", 4, 8, 60, 13},
    {L"적용 네트워크 연결", 4, 64, 102, 13},
    {L"IP 주소(&I):", 4, 88, 49, 13},
    {L"서브넷 마스크(&U):", 4, 112, 92, 13},
    {L"기본 게이트웨이(&D):", 4, 136, 104, 13},
    {L"기본 설정 DNS 서버(&P):", 4, 168, 120, 13},
    {L"보조 DNS 서버(&A):", 4, 192, 93, 13},
};

struct Box {
    const wchar_t* windowClass;
    const wchar_t* caption;
    DWORD style, exStyle;
    int left, top, width, height;
};

// The first tab's other controls, at the program's places.
const Box kPageControls[] = {
    {WC_EDITW, nullptr, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 140, 84, 145, 21},
    {WC_EDITW, nullptr, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 140, 108, 145, 21},
    {WC_EDITW, nullptr, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 140, 132, 145, 21},
    {WC_EDITW, nullptr, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 140, 164, 145, 21},
    {WC_EDITW, nullptr, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 140, 188, 145, 21},
    {WC_BUTTONW, L"적용", WS_TABSTOP | BS_OWNERDRAW, 0, 216, 220, 69, 25},
    {WC_BUTTONW, L"추가", WS_TABSTOP | BS_OWNERDRAW, 0, 4, 220, 61, 25},
    {WC_BUTTONW, L"삭제", WS_TABSTOP | BS_OWNERDRAW, 0, 68, 220, 61, 25},
    {WC_BUTTONW, L"저장", WS_TABSTOP | BS_OWNERDRAW, 0, 132, 220, 61, 25},
    {WC_BUTTONW, L"자동", WS_TABSTOP | BS_AUTOCHECKBOX, 0, 4, 40, 61, 17},
};

tarnelo::win32::unique_hfont g_font;
bool g_controls = false; // /controls
NOTIFYICONDATAW g_tray{};
decltype(&::Shell_NotifyIconW) g_notify = nullptr; // from shell32, once the icon is first added

BOOL Notify(DWORD message) {
    if (g_notify == nullptr) {
        if (const HMODULE shell = ::LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
            g_notify = reinterpret_cast<decltype(&::Shell_NotifyIconW)>(
                reinterpret_cast<void*>(::GetProcAddress(shell, "Shell_NotifyIconW")));
        }
    }
    return g_notify != nullptr && g_notify(message, &g_tray);
}

HWND Create(const wchar_t* windowClass, const wchar_t* text, DWORD style, DWORD exStyle, int left, int top, int width,
            int height, HWND parent, int id, HINSTANCE instance) {
    const HWND control =
        ::CreateWindowExW(exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style, left, top, width, height, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(g_font.get()), FALSE);
    return control;
}

// A button's face and caption, as plain as an owner-drawn button gets.
void DrawButton(const DRAWITEMSTRUCT& item) {
    RECT face = item.rcItem;
    ::DrawFrameControl(item.hDC, &face, DFC_BUTTON,
                       DFCS_BUTTONPUSH | ((item.itemState & ODS_SELECTED) != 0 ? DFCS_PUSHED : 0));
    wchar_t caption[16]{};
    ::GetWindowTextW(item.hwndItem, caption, ARRAYSIZE(caption));
    const tarnelo::BkModeGuard transparent(item.hDC, TRANSPARENT);
    ::DrawTextW(item.hDC, caption, -1, &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

WNDPROC g_pageProc = nullptr;

LRESULT CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM) {
        return ::SendMessageW(::GetAncestor(page, GA_ROOT), message, wParam, lParam);
    }
    return ::CallWindowProcW(g_pageProc, page, message, wParam, lParam);
}

void CreateControls(HWND window, HINSTANCE instance, int count) {
    const HWND tabs = Create(WC_TABCONTROLW, nullptr, WS_TABSTOP | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, 4, 68, 297,
                             277, window, tarnelo::idPcIP, instance);
    const wchar_t* captions[] = {L"IP 관리자", L"IP 충돌 Tarnelo"};
    for (int i = 0; i < 2; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(captions[i]);
        TabCtrl_InsertItem(tabs, i, &item);
    }
    RECT display{};
    ::GetClientRect(tabs, &display);
    TabCtrl_AdjustRect(tabs, FALSE, &display);
    const HWND page = Create(WC_STATICW, nullptr, WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, display.left, display.top,
                             display.right - display.left, display.bottom - display.top, tabs, 0, instance);
    for (const Label& label : kLabels) {
        Create(WC_STATICW, label.caption, SS_LEFTNOWORDWRAP, 0, label.left, label.top, label.width, label.height, page,
               0, instance);
    }
    constexpr DWORD kList = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    const HWND profiles =
        Create(WC_COMBOBOXW, nullptr, kList, 0, 140, 4, 145, 149, page, tarnelo::idCbProfile, instance);
    const HWND devices =
        Create(WC_COMBOBOXW, nullptr, kList, 0, 140, 60, 145, 149, page, tarnelo::idCbDevice, instance);
    ::SendMessageW(devices, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"이더넷"));
    ::SendMessageW(devices, CB_SETCURSEL, 0, 0);
    // Filled as fast as the system allows: straight into the drop-down's list box, without redrawing.
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof(parts);
    ::GetComboBoxInfo(profiles, &parts);
    ::SendMessageW(profiles, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(parts.hwndList, LB_INITSTORAGE, static_cast<WPARAM>(count), static_cast<LPARAM>(count) * 32);
    for (int i = 1; i <= count; ++i) {
        std::wstring name = L"Profile ";
        for (int rest = i, at = static_cast<int>(name.size()); rest > 0; rest /= 10) {
            name.insert(name.begin() + at, static_cast<wchar_t>(L'0' + rest % 10)); // no wide printf, as the program
        }
        ::SendMessageW(parts.hwndList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    ::SendMessageW(profiles, WM_SETREDRAW, TRUE, 0);
    if (g_controls) {
        // The page hands its buttons' drawing to the window.
        g_pageProc =
            reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(page, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PageProc)));
        for (const Box& box : kPageControls) {
            const HWND control = Create(box.windowClass, box.caption, box.style, box.exStyle, box.left, box.top,
                                        box.width, box.height, page, 0, instance);
            if (box.exStyle == WS_EX_CLIENTEDGE) { // an edit box: no length limit, as the program's
                ::SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
            }
        }
        // The second tab's sheet, hidden.
        ::CreateWindowExW(WS_EX_CONTROLPARENT, WC_STATICW, nullptr, WS_CHILD | WS_CLIPSIBLINGS, display.left,
                          display.top, display.right - display.left, display.bottom - display.top, tabs, nullptr,
                          instance, nullptr);
    }

    const HWND status = Create(STATUSCLASSNAMEW, L"연결됨", 0, 0, 0, 0, 0, 0, window, 0, instance);
    RECT bar{};
    ::GetWindowRect(status, &bar);
    RECT frame{};
    ::GetWindowRect(window, &frame);
    ::SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top + bar.bottom - bar.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::SendMessageW(status, WM_SIZE, 0, 0);
    if (g_controls) {
        RECT client{};
        ::GetClientRect(window, &client);
        Create(WC_BUTTONW, L"도구", BS_OWNERDRAW, 0, client.right - 57, client.bottom - 21, 56, 20, window, 0,
               instance);
    }
    ::SetFocus(tabs);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<LRESULT>(::GetStockObject(WHITE_BRUSH));
    case WM_DRAWITEM:
        DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_TIMER:
        // After the first paint, as the program adds its icon.
        ::KillTimer(window, kIconTimer);
        Notify(NIM_ADD);
        return 0;
    case WM_DESTROY:
        Notify(NIM_DELETE);
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int showCommand) {
    if (kImports[0] == nullptr) {
        return 2;
    }
    const int count = static_cast<int>(std::wcstol(commandLine, nullptr, 10));
    g_controls = std::wcsstr(commandLine, L"/controls") != nullptr;
    INITCOMMONCONTROLSEX controls{static_cast<DWORD>(sizeof(controls)),
                                  ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    LOGFONTW desktop{};
    ::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(desktop), &desktop, 0);
    g_font.reset(::CreateFontIndirectW(&desktop));

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = L"StartupPlainTwin";
    windowClass.hIcon = static_cast<HICON>(
        ::LoadImageW(instance, MAKEINTRESOURCEW(IDI_IPTARNELO), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    windowClass.hIconSm =
        static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(IDI_IPTARNELO), IMAGE_ICON,
                                        ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    ::RegisterClassExW(&windowClass);

    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    constexpr DWORD exStyle = WS_EX_DLGMODALFRAME;
    RECT frame{0, 0, 307, 352};
    ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const HWND window = ::CreateWindowExW(
        exStyle, windowClass.lpszClassName, kTitle, style, (::GetSystemMetrics(SM_CXSCREEN) - width) / 2,
        (::GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr, nullptr, instance, nullptr);
    CreateControls(window, instance, count > 0 ? count : 3);

    g_tray.cbSize = sizeof(g_tray);
    g_tray.hWnd = window;
    g_tray.uID = 1;
    g_tray.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    g_tray.uCallbackMessage = kTrayMessage;
    g_tray.hIcon = windowClass.hIconSm;
    ::lstrcpynW(g_tray.szTip, kTitle, ARRAYSIZE(g_tray.szTip));

    ::ShowWindow(window, showCommand);
    ::UpdateWindow(window);
    ::SetTimer(window, kIconTimer, USER_TIMER_MINIMUM, nullptr);

    MSG msg{};
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!::IsDialogMessageW(window, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return 0;
}
