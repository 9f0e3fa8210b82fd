#pragma once

// Waiting for the system to report a change of addresses, with a clock, so that the wait can be tested without
// time passing.

#include <chrono>

namespace tarnelo {

class IChangeWait {
public:
    virtual std::chrono::steady_clock::time_point Now() const = 0;

    // Returns at the next change reported since the last call, or when the time is up, whichever comes first.
    virtual void WaitForChange(std::chrono::milliseconds upTo) = 0;

protected:
    // Implementations are used through it, never owned or deleted through it: no virtual destructor.
    ~IChangeWait() = default;
};

} // namespace tarnelo
