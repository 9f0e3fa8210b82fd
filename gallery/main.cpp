// ZelGallery.exe: the control library's gallery window, on its own.

#include "gallery/TfrmGallery.h"
#include "platform/win32/SystemLibrary.h"
#include "platform/win32/Utf16.h"
#include "text/Messages.h"

#include <windows.h>

#include <commctrl.h>

#include <exception>
#include <string>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // Before anything can load a library: none from the program's folder or the current directory.
    tarnelo::win32::RestrictLibrarySearch();
    INITCOMMONCONTROLSEX controls{static_cast<DWORD>(sizeof(controls)), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    try {
        tarnelo::TfrmGallery gallery(instance, true);
        gallery.Show(showCommand);
        MSG msg{};
        while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (!::IsDialogMessageW(gallery.Handle(), &msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
        return static_cast<int>(msg.wParam);
    } catch (const std::exception& error) {
        const std::string message = tarnelo::UserMessageOf(error, "갤러리를 다시 시작하십시오.");
        ::MessageBoxW(nullptr, tarnelo::win32::Widen(message).c_str(), L"Zel 컨트롤 갤러리", MB_OK | MB_ICONERROR);
        return 1;
    }
}
