// IP Tarnelo: one window that keeps IP settings as profiles and finds who holds an address.

#include "app/frame/TfrmIP.h"
#include "app/modes/ProgramModes.h"
#include "app/shared/Application.h"
#include "platform/win32/SingleInstance.h"
#include "platform/win32/SystemLibrary.h"
#include "platform/win32/Utf16.h"
#include "text/Messages.h"

#include <windows.h>

#include <commctrl.h>

#include <exception>
#include <optional>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // Before anything can load a library: none from the program's folder or the current directory.
    tarnelo::win32::RestrictLibrarySearch();
    // A shortcut's /apply, the usage, or the elevated copy: no window, whatever else runs.
    tarnelo::WindowStart start = tarnelo::WindowStart::Shown;
    if (const auto exitCode = tarnelo::RunWithoutWindow(start)) {
        return *exitCode;
    }
    // One window per user: a later start shows the running one instead, and a second /tray (signing in while one
    // runs) has nothing to add. Should the user's name not be had, the window opens all the same; should the
    // running copy's window not be found, this copy opens its own rather than nothing.
    std::optional<tarnelo::win32::SingleInstance> instanceLock;
    try {
        instanceLock.emplace();
    } catch (const std::exception&) {
    }
    if (instanceLock && instanceLock->AnotherRuns() &&
        (start == tarnelo::WindowStart::IconOnly || tarnelo::win32::ShowRunningCopy())) {
        return 0;
    }
    INITCOMMONCONTROLSEX controls{static_cast<DWORD>(sizeof(controls)),
                                  ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    try {
        tarnelo::TfrmIP frmIP(instance, start);
        if (start == tarnelo::WindowStart::Shown) {
            frmIP.Show(showCommand);
        }
        // Runs until the window closes, or with /tray until "종료".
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
