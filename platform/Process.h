#pragma once

#include <cstdint>
#include <string>

namespace tarnelo {

// What became of one command line that was run and waited for.
struct ProcessOutcome {
    enum class Kind {
        Exited,       // ended within the wait; exitCode holds its code
        StillRunning, // the wait ran out; the process goes on by itself
        NotStarted,   // the system could not start it; systemError holds why, output the system's text of it
        TooLong,      // longer than the system accepts; nothing was started
    };
    Kind kind = Kind::NotStarted;
    std::uint32_t exitCode = 0;
    std::uint32_t systemError = 0;
    std::string output; // what the program printed, as UTF-8 without zero characters (may be empty)

    bool operator==(const ProcessOutcome&) const = default;
};

// Starts the system's own console tools hidden, without a console window of their own. A tool is named by its file
// name ("netsh.exe") apart from its command line (UTF-8, which names it as well, as command lines do), and starts
// from the system folder only: never from the program's folder or the current directory, where anyone could leave a
// program of that name.
class IProcessRunner {
public:
    // Runs the tool and waits for it, at most the runner's wait (30 seconds in the program).
    virtual ProcessOutcome RunHidden(const std::string& tool, const std::string& commandLine) = 0;

    // Starts the tool and returns at once; true when it started. Nothing of the process is kept.
    virtual bool StartHidden(const std::string& tool, const std::string& commandLine) = 0;

protected:
    // Implementations are used through it, never owned or deleted through it: no virtual destructor.
    ~IProcessRunner() = default;
};

} // namespace tarnelo
