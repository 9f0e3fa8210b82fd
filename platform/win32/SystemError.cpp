#include "platform/win32/SystemError.h"

#include "platform/win32/Handles.h"
#include "platform/win32/Utf16.h"
#include "text/Failure.h"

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

std::string SystemErrorMessage(std::string_view what, DWORD code, std::string_view next) {
    return tarnelo::SystemErrorMessage(what, code == 0 ? std::string() : SystemErrorText(code), code, next);
}

Failure SystemError(std::string_view what, DWORD code, std::string_view next) {
    return Failure(SystemErrorMessage(what, code, next));
}

void ThrowSystemError(std::string_view what, DWORD code, std::string_view next) {
    throw SystemError(what, code, next);
}

Failure SystemError(const char* what) {
    const DWORD code = ::GetLastError();
    std::string sentence(what);
    if (!sentence.empty() && sentence.back() != '.') {
        sentence += '.';
    }
    return SystemError(sentence, code, kStartProgramAgain);
}

void ThrowSystemError(const char* what) {
    throw SystemError(what);
}

} // namespace tarnelo::win32
