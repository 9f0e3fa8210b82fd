#include "platform/win32/SingleInstance.h"

#include "platform/win32/SystemError.h"

#include <windows.h>

#include <sddl.h>

#include <memory>

namespace tarnelo::win32 {

std::wstring InstanceMutexName() {
    HANDLE opened = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &opened)) {
        throw SystemError("사용자를 알 수 없습니다");
    }
    const unique_handle token(opened);
    DWORD size = 0;
    ::GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    const auto buffer = std::make_unique<unsigned char[]>(size);
    if (size == 0 || !::GetTokenInformation(token.get(), TokenUser, buffer.get(), size, &size)) {
        throw SystemError("사용자를 알 수 없습니다");
    }
    LPWSTR text = nullptr;
    if (!::ConvertSidToStringSidW(reinterpret_cast<const TOKEN_USER*>(buffer.get())->User.Sid, &text)) {
        throw SystemError("사용자를 알 수 없습니다");
    }
    const unique_hlocal owned(text);
    return L"Local\\IPTarnelo-" + std::wstring(text);
}

SingleInstance::SingleInstance(const std::wstring& name) {
    ::SetLastError(ERROR_SUCCESS);
    mutex_.reset(::CreateMutexW(nullptr, FALSE, name.c_str()));
    const DWORD error = ::GetLastError();
    another_ = mutex_ ? error == ERROR_ALREADY_EXISTS : error == ERROR_ACCESS_DENIED;
}

UINT ShowWindowMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"IPTarnelo.Show");
    return message;
}

void AcceptShowWindowMessage(HWND window) {
    ::ChangeWindowMessageFilterEx(window, ShowWindowMessage(), MSGFLT_ALLOW, nullptr);
}

bool ShowRunningCopy(const wchar_t* windowClass, DWORD waitMs) {
    const ULONGLONG deadline = ::GetTickCount64() + waitMs;
    for (;;) {
        if (const HWND window = ::FindWindowW(windowClass, nullptr)) {
            DWORD process = 0;
            ::GetWindowThreadProcessId(window, &process);
            // This start came from the user and may hand the foreground on; the running copy could not take it.
            ::AllowSetForegroundWindow(process);
            return ::PostMessageW(window, ShowWindowMessage(), 0, 0) != FALSE;
        }
        if (::GetTickCount64() >= deadline) {
            return false;
        }
        ::Sleep(50);
    }
}

} // namespace tarnelo::win32
