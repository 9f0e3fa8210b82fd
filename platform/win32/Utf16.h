#pragma once

// The one place where the program's UTF-8 text meets the UTF-16 of the Win32 API, and where the byte texts of
// other code pages (the ANSI page of the profile file and NetBIOS names, the OEM page of console output) are read
// and written.

#include <windows.h>

#include <string>
#include <string_view>

namespace tarnelo::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// Bytes in the given code page to UTF-16, and back.
std::wstring DecodeCodePage(std::string_view bytes, UINT codePage);
std::string EncodeCodePage(std::wstring_view utf16, UINT codePage);

} // namespace tarnelo::win32
