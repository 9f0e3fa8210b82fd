// The program's twin for timing start-up: the same window frame and size, the same controls with Korean captions
// in the desktop font on two tab pages, common controls 6 through the program's own manifest, and the same DLLs
// loaded, with none of the program's own work (no logo or pictures, no lists filled, no files or registry read,
// no custom painting). What the program needs beyond its twin is what the program adds.
//   startup_twin [/empty]    /empty: a bare window of the same size instead, for comparison

#include "platform/win32/Handles.h"

#include <windows.h>

#include <winsock2.h>

#include <commctrl.h>
#include <imm.h>
#include <lm.h>
#include <uxtheme.h>

// icmpapi.h needs ipexport.h before it.
#include <ipexport.h>

#include <icmpapi.h>

#include <cwchar>

namespace {

// Caption of the main window.
constexpr wchar_t kTitle[] = L"IP Tarnelo";

// One function of every DLL the program imports, so that the loader maps and starts each of them as it does for
// the program; none is called. Those the program delay-loads are delay-loaded here too (bench/CMakeLists.txt).
const void* volatile kImports[] = {
    reinterpret_cast<const void*>(&::RegCloseKey),    reinterpret_cast<const void*>(&::ImageList_Create),
    reinterpret_cast<const void*>(&::DeleteObject),   reinterpret_cast<const void*>(&::ImmIsIME),
    reinterpret_cast<const void*>(&::IcmpCreateFile), reinterpret_cast<const void*>(&::NetApiBufferFree),
    reinterpret_cast<const void*>(&::GetWindowTheme), reinterpret_cast<const void*>(&::WSAStartup),
};

// One control of a tab page. page picks its parent sheet in CreateControls' pages array, and left,
// top, width and height are in pixels within that sheet's client area.
struct Control {
    int page; // 0 first tab, 1 second
    const wchar_t* windowClass;
    const wchar_t* caption;
    DWORD style;
    DWORD exStyle;
    int left, top, width, height;
};

// Shared style of the single-line edit boxes; ES_AUTOHSCROLL lets text run past the box's right
// edge.
constexpr DWORD kEdit = WS_TABSTOP | ES_AUTOHSCROLL;
// Shared style of the drop-down lists: CBS_DROPDOWNLIST gives a list without an edit field, and a
// combo box's height, 149 in the table, includes its dropped-down list.
constexpr DWORD kList = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

// Rows are created in this order, so it is also each sheet's z-order and Tab order; each label
// comes before the box it names, so its mnemonic, for example &I, moves focus on to that box.
const Control kControls[] = {
    {0, WC_STATICW, L"IP 주소(&I):", SS_LEFTNOWORDWRAP, 0, 4, 88, 49, 13},
    {0, WC_EDITW, L"", kEdit, WS_EX_CLIENTEDGE, 140, 84, 145, 21},
    {0, WC_STATICW, L"서브넷 마스크(&U):", SS_LEFTNOWORDWRAP, 0, 4, 112, 92, 13},
    {0, WC_EDITW, L"", kEdit, WS_EX_CLIENTEDGE, 140, 108, 145, 21},
    {0, WC_STATICW, L"기본 게이트웨이(&D):", SS_LEFTNOWORDWRAP, 0, 4, 136, 104, 13},
    {0, WC_EDITW, L"", kEdit, WS_EX_CLIENTEDGE, 140, 132, 145, 21},
    {0, WC_STATICW, L"기본 설정 DNS 서버(&P):", SS_LEFTNOWORDWRAP, 0, 4, 168, 120, 13},
    {0, WC_EDITW, L"", kEdit, WS_EX_CLIENTEDGE, 140, 164, 145, 21},
    {0, WC_STATICW, L"보조 DNS 서버(&A):", SS_LEFTNOWORDWRAP, 0, 4, 192, 93, 13},
    {0, WC_EDITW, L"", kEdit, WS_EX_CLIENTEDGE, 140, 188, 145, 21},
    {0, WC_STATICW, L"적용 네트워크 연결", SS_LEFTNOWORDWRAP, 0, 4, 64, 102, 13},
    {0, WC_COMBOBOXW, L"", kList, 0, 140, 60, 145, 149},
    {0, WC_STATICW, L"프로파일(&F)", SS_LEFTNOWORDWRAP, 0, 4, 8, 60, 13},
    {0, WC_COMBOBOXW, L"", kList, 0, 140, 4, 145, 149},
    {0, WC_BUTTONW, L"적용", WS_TABSTOP | BS_PUSHBUTTON, 0, 216, 220, 69, 25},
    {0, WC_BUTTONW, L"추가", WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 220, 61, 25},
    {0, WC_BUTTONW, L"삭제", WS_TABSTOP | BS_PUSHBUTTON, 0, 68, 220, 61, 25},
    {0, WC_BUTTONW, L"저장", WS_TABSTOP | BS_PUSHBUTTON, 0, 132, 220, 61, 25},
    {0, WC_BUTTONW, L"자동", WS_TABSTOP | BS_AUTOCHECKBOX, 0, 4, 40, 61, 17},
    {0, WC_STATICW, L"", SS_ETCHEDHORZ, 0, 4, 32, 281, 5},
    {1, WC_STATICW, L"IP 주소", SS_LEFTNOWORDWRAP, 0, 4, 4, 37, 13},
    {1, WC_EDITW, L"", kEdit, WS_EX_CLIENTEDGE, 4, 20, 205, 21},
    {1, WC_STATICW, L"호스트 이름", SS_LEFTNOWORDWRAP, 0, 4, 48, 63, 13},
    {1, WC_EDITW, L"", kEdit, WS_EX_CLIENTEDGE, 4, 64, 201, 21},
    {1, WC_BUTTONW, L"추적", WS_TABSTOP | BS_PUSHBUTTON, 0, 212, 20, 75, 21},
    {1, WC_BUTTONW, L"추적", WS_TABSTOP | BS_PUSHBUTTON, 0, 212, 64, 75, 21},
    {1, WC_STATICW, L"메시지", SS_LEFTNOWORDWRAP, 0, 4, 92, 36, 13},
    {1, WC_EDITW, L"", WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
     WS_EX_CLIENTEDGE, 4, 108, 281, 109},
    {1, WC_BUTTONW, L"빨리 바꿔!! 씨~~", WS_TABSTOP | BS_PUSHBUTTON, 0, 152, 220, 133, 25},
};

// Held for the whole run: WM_SETFONT does not hand the font to the controls, and they draw with it
// until they are destroyed.
tarnelo::win32::unique_hfont g_font;

// Builds a tab control at the program's place, with one sheet per tab filling its display area,
// then every row of kControls on its sheet in the desktop font.
void CreateControls(HWND window, HINSTANCE instance) {
    const HWND tabs = ::CreateWindowExW(WS_EX_CONTROLPARENT, WC_TABCONTROLW, nullptr,
                                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 4, 68,
                                        297, 277, window, nullptr, instance, nullptr);
    ::SendMessageW(tabs, WM_SETFONT, reinterpret_cast<WPARAM>(g_font.get()), FALSE);
    const wchar_t* captions[] = {L"IP 관리자", L"IP 충돌 Tarnelo"};
    HWND pages[2] = {};
    RECT display{};
    // The tabs are inserted first so that the display area computed below leaves room for their
    // row.
    for (int i = 0; i < 2; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(captions[i]);
        TabCtrl_InsertItem(tabs, i, &item);
    }
    ::GetClientRect(tabs, &display);
    // With FALSE, the tab control's client rectangle is shrunk to the area below the tabs, where
    // the sheets go.
    TabCtrl_AdjustRect(tabs, FALSE, &display);
    // Both sheets are children of the tab control; only the first is visible.
    for (int i = 0; i < 2; ++i) {
        pages[i] = ::CreateWindowExW(WS_EX_CONTROLPARENT, WC_STATICW, nullptr,
                                     WS_CHILD | WS_CLIPSIBLINGS | (i == 0 ? WS_VISIBLE : 0), display.left, display.top,
                                     display.right - display.left, display.bottom - display.top, tabs, nullptr,
                                     instance, nullptr);
    }
    // Each control gets WS_CHILD and WS_VISIBLE on top of its row's style, and id 0 from the null
    // menu handle.
    for (const Control& c : kControls) {
        const HWND control =
            ::CreateWindowExW(c.exStyle, c.windowClass, c.caption, WS_CHILD | WS_VISIBLE | c.style, c.left, c.top,
                              c.width, c.height, pages[c.page], nullptr, instance, nullptr);
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(g_font.get()), FALSE);
    }
}

// Only WM_DESTROY is handled: it ends the message loop, which returns from wWinMain.
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

// The main window is built and shown, and the message loop runs until the window is destroyed.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int showCommand) {
    // /empty is found anywhere in the command line.
    const bool empty = std::wcsstr(commandLine, L"/empty") != nullptr;
    // Reading the volatile array keeps its references, and so its DLL imports, in the program.
    if (kImports[0] == nullptr) {
        return 2;
    }
    // Registers the tab, status, list and other common control classes before any of them is
    // created.
    INITCOMMONCONTROLSEX controls{static_cast<DWORD>(sizeof(controls)),
                                  ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    // The icon title font is the desktop font.
    LOGFONTW desktop{};
    ::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(desktop), &desktop, 0);
    g_font.reset(::CreateFontIndirectW(&desktop));

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = L"StartupTwin";
    ::RegisterClassExW(&windowClass);

    // A fixed frame with caption and system menu but no sizing border, as a dialog's.
    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    constexpr DWORD exStyle = WS_EX_DLGMODALFRAME;
    // 307 by 352 is the client area; AdjustWindowRectEx grows it to the outer frame for this
    // style.
    RECT frame{0, 0, 307, 352};
    ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // Centered on the primary screen: with a 1920-pixel screen and a 323-pixel frame, left is
    // (1920 - 323) / 2 = 798.
    const HWND window = ::CreateWindowExW(
        exStyle, windowClass.lpszClassName, kTitle, style, (::GetSystemMetrics(SM_CXSCREEN) - width) / 2,
        (::GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr, nullptr, instance, nullptr);
    // With /empty only the bare frame is shown, for comparison.
    if (!empty) {
        CreateControls(window, instance);
    }
    ::ShowWindow(window, showCommand);
    ::UpdateWindow(window);

    MSG msg{};
    // GetMessage returns 0 on WM_QUIT and -1 on failure; > 0 ends the loop on both.
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // IsDialogMessage gives Tab, arrow keys and mnemonics without a dialog;
        // WS_EX_CONTROLPARENT on the tab control and its sheets lets it reach their children.
        if (!::IsDialogMessageW(window, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    // The exit code is 0 however the loop ended.
    return 0;
}
