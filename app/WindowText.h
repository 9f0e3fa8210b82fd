/*
 * Reading sizes a buffer from the text's reported length and keeps only what the window copied;
 * setting throws when the window refuses the text.
 */
#pragma once

// Control texts as the program's UTF-8 strings.

#include "platform/win32/Utf16.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace tarnelo::win32 {

inline std::string GetControlText(HWND control) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
    // A failed read copies nothing and returns zero, which leaves an empty string.
    text.resize(static_cast<std::size_t>(::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

inline void SetControlText(HWND control, const std::string& text) {
    if (!::SetWindowTextW(control, Widen(text).c_str())) {
        throw std::runtime_error("텍스트를 설정할 수 없습니다.");
    }
}

} // namespace tarnelo::win32
