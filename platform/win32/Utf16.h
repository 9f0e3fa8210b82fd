#pragma once

// The one place where the program's UTF-8 text meets the UTF-16 of the Win32 API.

#include <string>
#include <string_view>

namespace tarnelo::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

} // namespace tarnelo::win32
