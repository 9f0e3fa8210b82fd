#pragma once

// The control library's wrappers of operating-system services: starting a command line and waiting for it, and
// the common-controls version test.

#include "platform/Process.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace tarnelo {

// How long RunAndWait lets a program run before it returns without it.
inline constexpr DWORD kRunAndWaitTimeout = 30000;

// The longest command line CreateProcessW takes, in UTF-16 units with the terminating zero.
inline constexpr std::size_t kMaxCommandLine = 32767;

struct RunOptions {
    WORD showMode = SW_SHOWNORMAL;
    DWORD timeout = kRunAndWaitTimeout;
    DWORD creationFlags = NORMAL_PRIORITY_CLASS;
    // Collects stdout and stderr through a pipe, decoded from the console's OEM code page.
    bool captureOutput = false;
    // Returns as soon as the process has started, without waiting or reading its output.
    bool detach = false;
};

// Starts the command line (the program is its first token, found by the system's usual search) and, unless
// detached, waits for it at most the options' timeout. A process still running then is left to run.
ProcessOutcome RunProcess(std::wstring_view commandLine, const RunOptions& options);

// Runs the UTF-8 command line with the given show mode and waits for it. Returns its exit code, 259
// (STILL_ACTIVE) when it is still running after the wait, and 0 when nothing could be started.
DWORD RunAndWait(std::string_view commandLine, WORD showMode, DWORD timeout = kRunAndWaitTimeout);

// True when the common-controls library in use by this process is version 6 or later (visual styles).
bool ComCtl6Available();

} // namespace tarnelo
