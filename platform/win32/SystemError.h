#pragma once

#include "text/Failure.h"
#include "text/Messages.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace tarnelo::win32 {

// The system's own description of an error code; empty when it has none.
std::string SystemErrorText(DWORD code);

// The message of text/Messages.h for a failed system call: what failed (whole sentences), the system's text and
// code, what to do next. The caller reads the code right after the call that failed (a call that sets no error
// code passes 0, which shows none).
std::string SystemErrorMessage(std::string_view what, DWORD code, std::string_view next);

// An exception that carries that message; ThrowSystemError throws it.
Failure SystemError(std::string_view what, DWORD code, std::string_view next = kTryAgainOrStartAgain);
[[noreturn]] void ThrowSystemError(std::string_view what, DWORD code, std::string_view next = kTryAgainOrStartAgain);

// The same for a failure while the program starts or builds a window, with the code of the last error read before
// anything else runs (a literal takes no allocation on the way in). `what` may lack its closing period.
Failure SystemError(const char* what);
[[noreturn]] void ThrowSystemError(const char* what);

} // namespace tarnelo::win32
