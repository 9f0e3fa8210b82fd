#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

namespace tarnelo::win32 {

// An exception for a failed system call: what failed, in the program's words, then the code and the system's own
// description of it.
// The system's own description of an error code; empty when it has none.
std::string SystemErrorText(DWORD code);

std::runtime_error SystemError(const std::string& what, DWORD code = ::GetLastError());

} // namespace tarnelo::win32
