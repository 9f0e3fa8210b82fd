#pragma once

// A window's text (a control's, a button's caption) as the system holds it, and as the program's UTF-8 strings.

#include "platform/win32/SystemError.h"
#include "platform/win32/Utf16.h"

#include <windows.h>

#include <string>

namespace tarnelo::win32 {

inline std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

inline std::string GetControlText(HWND control) {
    return Narrow(WindowText(control));
}

inline void SetControlText(HWND control, const std::string& text) {
    if (!::SetWindowTextW(control, Widen(text).c_str())) {
        ThrowSystemError("화면에 글자를 표시할 수 없습니다.", ::GetLastError(), kTryAgainOrStartAgain);
    }
}

} // namespace tarnelo::win32
