#include "platform/win32/RunAtStartup.h"

#include "platform/win32/Handles.h"
#include "platform/win32/SystemError.h"

#include <windows.h>

#include <climits>
#include <string_view>

namespace tarnelo::win32 {

namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kValueName[] = L"IP Tarnelo";

// The program a command line starts: up to the closing quote when it starts with one, else up to the first blank.
std::wstring_view ProgramOf(std::wstring_view command) {
    if (command.starts_with(L'"')) {
        command.remove_prefix(1);
        return command.substr(0, command.find(L'"'));
    }
    return command.substr(0, command.find_first_of(L" \t"));
}

bool SamePath(std::wstring_view a, std::wstring_view b) {
    return a.size() < INT_MAX && b.size() < INT_MAX &&
           ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
               CSTR_EQUAL;
}

[[noreturn]] void Refused(LSTATUS status) {
    ThrowSystemError("'Windows 시작 시 실행'을 바꿀 수 없습니다.", static_cast<DWORD>(status),
                     "잠시 뒤 다시 시도하십시오.");
}

} // namespace

std::wstring StartupCommand(const std::wstring& executable) {
    return L"\"" + executable + L"\" /tray";
}

StartupEntry ReadStartupEntry(const std::wstring& executable) {
    DWORD size = 0;
    constexpr DWORD kText = RRF_RT_REG_SZ; // takes REG_EXPAND_SZ too, expanded
    if (::RegGetValueW(HKEY_CURRENT_USER, kRunKey, kValueName, kText, nullptr, nullptr, &size) != ERROR_SUCCESS) {
        // Missing, or not text: nothing of ours.
        const LSTATUS status =
            ::RegGetValueW(HKEY_CURRENT_USER, kRunKey, kValueName, RRF_RT_ANY, nullptr, nullptr, &size);
        return status == ERROR_SUCCESS ? StartupEntry::Other : StartupEntry::None;
    }
    std::wstring command(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(command.size() * sizeof(wchar_t));
    if (::RegGetValueW(HKEY_CURRENT_USER, kRunKey, kValueName, kText, nullptr, command.data(), &size) !=
        ERROR_SUCCESS) {
        return StartupEntry::Other;
    }
    command.resize(std::wstring_view(command.c_str()).size());
    return SamePath(ProgramOf(command), executable) ? StartupEntry::ThisProgram : StartupEntry::Other;
}

void SetStartupEntry(bool run, const std::wstring& executable) {
    if (!run) {
        const LSTATUS status = ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, kValueName);
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
            Refused(status);
        }
        return;
    }
    unique_hkey key;
    LSTATUS status =
        ::RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(), nullptr);
    if (status != ERROR_SUCCESS) {
        Refused(status);
    }
    const std::wstring command = StartupCommand(executable);
    status = ::RegSetValueExW(key.get(), kValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                              static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    if (status != ERROR_SUCCESS) {
        Refused(status);
    }
}

} // namespace tarnelo::win32
