// IP Tarnelo: one window that keeps IP settings as profiles and finds who holds an address.

#include "app/frame/Application.h"
#include "app/frame/TfrmIP.h"
#include "app/modes/ProgramModes.h"
#include "platform/win32/SystemLibrary.h"
#include "platform/win32/Utf16.h"
#include "text/Messages.h"

#include <windows.h>

#include <commctrl.h>

#include <exception>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // Before anything can load a library: none from the program's folder or the current directory.
    tarnelo::win32::RestrictLibrarySearch();
    // A shortcut's /apply, the usage, or the elevated copy: no window.
    if (const auto exitCode = tarnelo::RunWithoutWindow()) {
        return *exitCode;
    }
    INITCOMMONCONTROLSEX controls{static_cast<DWORD>(sizeof(controls)),
                                  ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    try {
        tarnelo::TfrmIP frmIP(instance);
        frmIP.Show(showCommand);
        // Runs until the window closes.
        MSG msg{};
        while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (!frmIP.PreTranslate(msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
        return static_cast<int>(msg.wParam);
    } catch (const std::exception& error) {
        ::MessageBoxW(nullptr, tarnelo::win32::Widen(tarnelo::UserMessageOf(error, tarnelo::kStartAgain)).c_str(),
                      tarnelo::kApplicationTitle, MB_OK | MB_ICONERROR);
        return 1;
    }
}
