#include "platform/win32/AnsiCodePage.h"

#include "platform/win32/Utf16.h"

#include <windows.h>

namespace tarnelo::win32 {

std::string ToAnsi(std::string_view utf8) {
    return EncodeCodePage(Widen(utf8), CP_ACP);
}

std::string FromAnsi(std::string_view ansi) {
    return Narrow(DecodeCodePage(ansi, CP_ACP));
}

std::string AnsiCodePage::UpperCase(const std::string& utf8) {
    std::wstring wide = Widen(utf8);
    // Upper-cases in place by the user's locale, so the text keeps its length.
    ::CharUpperBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return Narrow(wide);
}

} // namespace tarnelo::win32
