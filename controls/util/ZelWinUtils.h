#pragma once

// The control library's wrappers of operating-system services: starting a command line and waiting for it, and
// the common-controls version test.

#include <windows.h>

#include <string_view>

namespace tarnelo {

// How long RunAndWait lets a program run before it returns without it.
inline constexpr DWORD kRunAndWaitTimeout = 30000;

// Runs the UTF-8 command line with the given show mode and waits for it. Returns its exit code, 259
// (STILL_ACTIVE) when it is still running after the wait, and 0 when nothing could be started.
DWORD RunAndWait(std::string_view commandLine, WORD showMode, DWORD timeout = kRunAndWaitTimeout);

// True when the common-controls library in use by this process is version 6 or later (visual styles).
bool ComCtl6Available();

} // namespace tarnelo
