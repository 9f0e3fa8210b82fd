// Exits with 1 when ComCtl6Available says yes, 0 otherwise, and prints the path of the comctl32.dll that this
// process resolves. Built with and without a manifest that asks for common controls 6.
#include "controls/util/ZelWinUtils.h"

#include <windows.h>

#include <string>

int wmain() {
    const bool available = tarnelo::ComCtl6Available();

    wchar_t path[MAX_PATH] = L"";
    ::GetModuleFileNameW(::LoadLibraryW(L"comctl32.dll"), path, MAX_PATH);
    char oem[4 * MAX_PATH] = "";
    const int length = ::WideCharToMultiByte(CP_OEMCP, 0, path, -1, oem, sizeof oem, nullptr, nullptr);
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), oem, length > 0 ? static_cast<DWORD>(length - 1) : 0, &written,
                nullptr);
    return available ? 1 : 0;
}
