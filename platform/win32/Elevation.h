#pragma once

// Administrator rights for one job through an elevated copy of a program: ShellExecuteEx with the "runas" verb
// starts it hidden with a pipe token on its command line, nothing else; the job and the answer travel over a named
// pipe with an unguessable name that only this user and the administrators may open, and that answers only the
// process that was started. The copy starts in the system folder, and takes a job only from the program that
// started it, within a deadline.

#include "platform/Elevation.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace tarnelo::win32 {

// How long the copy has, once started, to answer: its netsh runs (three at most) and some room.
inline constexpr DWORD kElevatedJobTimeout = 3 * 30000 + 15000;

// Whether this process runs with administrator rights (its token is elevated).
bool ProcessElevated();

class Elevation final : public IElevation {
public:
    // `owner` is the window the consent prompt belongs to (none for a shortcut). `program` is the copy to start:
    // this program when empty.
    explicit Elevation(HWND owner = nullptr, std::wstring program = {});

    bool Elevated() const override;
    ElevatedRun RunElevated(const std::string& job) override;

private:
    HWND owner_;
    std::wstring program_;
};

// The answer to a job: what a handler of the elevated copy makes of the job's bytes.
using JobHandler = std::string (*)(std::string_view job);

// The elevated copy's side: opens the pipe the token names, reads the job, hands it to `handler` and writes the
// answer back. Answers the process's exit code: 0 when the answer was sent.
int ServeElevatedJob(std::wstring_view token, JobHandler handler);

// True for a token as RunElevated makes them: 32 lower-case hexadecimal digits.
bool IsPipeToken(std::wstring_view token);

} // namespace tarnelo::win32
