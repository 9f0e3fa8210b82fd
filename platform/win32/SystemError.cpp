#include "platform/win32/SystemError.h"

#include "platform/win32/Handles.h"
#include "platform/win32/Utf16.h"

#include <string_view>

namespace tarnelo::win32 {

std::string SystemErrorText(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const unique_hlocal owned(text);
    std::string message;
    if (length > 0) {
        std::wstring_view reason(text, length);
        while (!reason.empty() && (reason.back() == L'\r' || reason.back() == L'\n' || reason.back() == L' ')) {
            reason.remove_suffix(1);
        }
        message = Narrow(reason);
    }
    return message;
}

std::runtime_error SystemError(const std::string& what, DWORD code) {
    const std::string reason = SystemErrorText(code);
    return std::runtime_error(what + " (오류 " + std::to_string(code) + ")" + (reason.empty() ? "" : ": " + reason));
}

} // namespace tarnelo::win32
