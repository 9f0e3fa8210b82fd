#include "platform/win32/SingleInstance.h"

#include "platform/win32/KeptAnswer.h"
#include "platform/win32/SystemError.h"

#include <windows.h>

#include <sddl.h>

#include <memory>

namespace tarnelo::win32 {

namespace {

constexpr std::string_view kNoUser = "지금 로그인한 사용자를 알아낼 수 없습니다.";

} // namespace

std::wstring InstanceMutexName() {
    HANDLE opened = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &opened)) {
        ThrowSystemError(kNoUser, ::GetLastError(), kStartAgain);
    }
    const unique_handle token(opened);
    DWORD size = 0;
    ::GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    if (size == 0) {
        ThrowSystemError(kNoUser, ::GetLastError(), kStartAgain);
    }
    const auto buffer = std::make_unique<unsigned char[]>(size);
    if (!::GetTokenInformation(token.get(), TokenUser, buffer.get(), size, &size)) {
        ThrowSystemError(kNoUser, ::GetLastError(), kStartAgain);
    }
    LPWSTR text = nullptr;
    if (!::ConvertSidToStringSidW(reinterpret_cast<const TOKEN_USER*>(buffer.get())->User.Sid, &text)) {
        ThrowSystemError(kNoUser, ::GetLastError(), kStartAgain);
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
    static KeptAnswer<UINT> message;
    return message.Get([] { return ::RegisterWindowMessageW(L"IPTarnelo.Show"); });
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
