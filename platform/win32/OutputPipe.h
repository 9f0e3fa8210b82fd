#pragma once

// A started program's stdout and stderr: one pipe whose read end is ours and overlapped, so that a single thread can
// wait for the process and read at once without either side blocking the other.

#include "platform/win32/Handles.h"

#include <windows.h>

#include <cstddef>
#include <string>

namespace tarnelo::win32 {

// Enough for any message of netsh; a chattier program is read to its end but not kept.
inline constexpr std::size_t kMaxKeptOutput = 64 * 1024;

struct OutputPipe {
    unique_handle read;
    unique_handle write; // inheritable
    unique_handle input; // inheritable NUL device, the child's stdin
};

// False when the system refused, with its error as the thread's last error.
bool CreateOutputPipe(OutputPipe& pipe);

// Waits for the process at most `timeout` milliseconds while reading the pipe, and keeps the first kMaxKeptOutput
// bytes in `bytes`; true when the process ended within the wait.
bool WaitReading(HANDLE process, HANDLE pipe, DWORD timeout, std::string& bytes);

} // namespace tarnelo::win32
