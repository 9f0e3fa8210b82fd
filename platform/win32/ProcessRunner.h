#pragma once

// Starting programs and waiting for them: the machinery under RunAndWait and under the hidden runs of netsh and
// net.

#include "platform/Process.h"

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnelo::win32 {

// How long a hidden run waits for its program; the message of a failed Apply names these 30 seconds.
inline constexpr DWORD kHiddenRunTimeout = 30000;

// The longest command line CreateProcessW takes, in UTF-16 units with the terminating zero.
inline constexpr std::size_t kMaxCommandLine = 32767;

struct RunOptions {
    WORD showMode = SW_SHOWNORMAL;
    DWORD timeout = kHiddenRunTimeout;
    DWORD creationFlags = NORMAL_PRIORITY_CLASS;
    // Collects stdout and stderr through a pipe, decoded from the console's OEM code page.
    bool captureOutput = false;
    // Returns as soon as the process has started, without waiting or reading its output.
    bool detach = false;
};

// Starts the command line (the program is its first token, found by the system's usual search) and, unless
// detached, waits for it at most the options' timeout. A process still running then is left to run.
ProcessOutcome RunProcess(std::wstring_view commandLine, const RunOptions& options);

// Runs console tools hidden: no window, no console of their own, output collected for the caller.
class ProcessRunner final : public IProcessRunner {
public:
    explicit ProcessRunner(DWORD timeout = kHiddenRunTimeout) noexcept : timeout_(timeout) {}

    ProcessOutcome RunHidden(const std::string& commandLine) override;
    bool StartHidden(const std::string& commandLine) override;

private:
    DWORD timeout_;
};

} // namespace tarnelo::win32
