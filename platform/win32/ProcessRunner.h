#pragma once

// Starting programs and waiting for them: the machinery under RunAndWait and under the hidden runs of netsh and
// net.

#include "platform/Process.h"

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace tarnelo::win32 {

// How long a hidden run waits for its program; the message of a failed Apply names these 30 seconds.
inline constexpr DWORD kHiddenRunTimeout = 30000;

// The longest command line CreateProcessW takes, in UTF-16 units with the terminating zero.
inline constexpr std::size_t kMaxCommandLine = 32767;

struct RunOptions {
    WORD showMode = SW_SHOWNORMAL;
    DWORD timeout = kHiddenRunTimeout;
    DWORD creationFlags = NORMAL_PRIORITY_CLASS;
    // Collects stdout and stderr through a pipe, decoded from the console's OEM code page or from UTF-16.
    bool captureOutput = false;
    // Returns as soon as the process has started, without waiting or reading its output.
    bool detach = false;
    // The program's full path. Empty: the command line's first token, found by the system's usual search, which
    // looks in the program's own folder and the current directory first.
    std::wstring application;
    // The folder the program starts in. Empty: the caller's current directory.
    std::wstring currentDirectory;
    // The program's environment as a block of zero-terminated "NAME=value" texts ending in an empty one. Empty:
    // the caller's.
    std::wstring environment;
};

// Starts the command line and, unless detached, waits for it at most the options' timeout. A process still running
// then is left to run.
ProcessOutcome RunProcess(std::wstring_view commandLine, const RunOptions& options);

// The system folder (GetSystemDirectory), without a closing backslash; empty if the system cannot tell it.
std::wstring SystemFolder();

// This process's environment with PATH holding the system's folders alone (the system folder, the Windows folder
// and WBEM), for the system's tools: what they start by name is then never taken from a folder of the user's.
std::wstring SystemToolEnvironment();

// Runs console tools hidden: no window, no console of their own, output collected for the caller. They start in the
// system folder, not in the caller's current directory, with SystemToolEnvironment.
class ProcessRunner final : public IProcessRunner {
public:
    // The program's runner: tools from the system folder.
    explicit ProcessRunner(DWORD timeout = kHiddenRunTimeout) : ProcessRunner(SystemFolder(), timeout) {}
    // Tools from the given folder (a full path), for the tests' stand-ins.
    ProcessRunner(std::wstring toolFolder, DWORD timeout) noexcept
        : toolFolder_(std::move(toolFolder)), timeout_(timeout) {}

    ProcessOutcome RunHidden(const std::string& tool, const std::string& commandLine) override;
    bool StartHidden(const std::string& tool, const std::string& commandLine) override;

private:
    RunOptions HiddenOptions(const std::string& tool) const;

    std::wstring toolFolder_;
    DWORD timeout_;
};

} // namespace tarnelo::win32
