#include "platform/win32/AnsiCodePage.h"

#include "platform/win32/Utf16.h"

#include <windows.h>

#include <climits>
#include <stdexcept>

namespace tarnelo::win32 {

std::string ToAnsi(std::string_view utf8) {
    const std::wstring wide = Widen(utf8);
    if (wide.empty()) {
        return {};
    }
    if (wide.size() > INT_MAX) {
        throw std::length_error("text too long");
    }
    const int length = static_cast<int>(wide.size());
    const int size = ::WideCharToMultiByte(CP_ACP, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, wide.data(), length, ansi.data(), size, nullptr, nullptr);
    return ansi;
}

std::string FromAnsi(std::string_view ansi) {
    if (ansi.empty()) {
        return {};
    }
    if (ansi.size() > INT_MAX) {
        throw std::length_error("text too long");
    }
    const int length = static_cast<int>(ansi.size());
    const int size = ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, wide.data(), size);
    return Narrow(wide);
}

std::string AnsiCodePage::UpperCase(const std::string& utf8) {
    std::wstring wide = Widen(utf8);
    // Upper-cases in place by the user's locale, so the text keeps its length.
    ::CharUpperBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return Narrow(wide);
}

} // namespace tarnelo::win32
