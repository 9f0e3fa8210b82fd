#pragma once

// Administrator rights for one job: the program runs as the user, and what needs rights runs in an elevated copy
// of it, which gets its job and gives its answer over a channel that no other program can read or write.

#include <cstddef>
#include <string>

namespace tarnelo {

// The hidden option that starts the elevated copy; its one value is the token that names the pipe, 32 lower-case
// hexadecimal digits. The job itself never travels on the command line.
inline constexpr char kElevatedJobOption[] = "/elevated-job";
inline constexpr std::size_t kPipeTokenDigits = 32;

// What became of one elevated run.
struct ElevatedRun {
    enum class Kind {
        Answered,  // the copy ran and answered; `answer` holds what it sent
        Cancelled, // the user did not give the rights; nothing ran
        Failed,    // the copy could not be started or gave no answer; `problem` says why, in Korean
    };
    Kind kind = Kind::Failed;
    std::string answer;
    std::string problem;
};

class IElevation {
public:
    // Whether this process already holds administrator rights.
    virtual bool Elevated() const = 0;

    // Starts an elevated copy (one consent prompt), hands it `job` and waits for its answer.
    virtual ElevatedRun RunElevated(const std::string& job) = 0;

protected:
    // Implementations are used through it, never owned or deleted through it: no virtual destructor.
    ~IElevation() = default;
};

} // namespace tarnelo
