/*
 * Gets the executable's path by calling GetModuleFileNameW with a growing buffer until the result
 * fits.
 */
#include "platform/win32/Module.h"

#include "platform/win32/SystemError.h"
#include "platform/win32/Utf16.h"

#include <windows.h>

namespace tarnelo::win32 {

std::string ExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            ThrowSystemError("IP Tarnelo 프로그램 파일의 위치를 알 수 없습니다.", ::GetLastError(), kStartAgain);
        }
        // A full buffer means the path may have been cut short.
        if (length < path.size()) {
            path.resize(length);
            return Narrow(path);
        }
        // Doubling from MAX_PATH (260) tries 520, then 1040 characters, and so on.
        path.resize(path.size() * 2);
    }
}

} // namespace tarnelo::win32
