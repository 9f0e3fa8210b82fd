#pragma once

// What a function-local static would keep: the answer of a look-up made the first time it is asked for (a system
// function's address, a registered message), kept for every later call. A static with a run-time initializer costs
// the compiler's guard at every one, a lock with its own exception handling, and the library's code behind it.
// Threads that ask at the same moment may each look it up; they find the same answer, and each stores it whole. A
// look-up that throws keeps nothing, and the next call looks again, as with such a static.
//
// A KeptAnswer is itself a static with no run-time initializer: `static KeptAnswer<T> kept;` takes no guard.

#include <atomic>

namespace tarnelo::win32 {

template <typename T> class KeptAnswer {
public:
    template <typename LookUp> T Get(LookUp lookUp) {
        if (!known_.load(std::memory_order_acquire)) {
            answer_.store(lookUp(), std::memory_order_relaxed);
            known_.store(true, std::memory_order_release);
        }
        return answer_.load(std::memory_order_relaxed);
    }

private:
    std::atomic<T> answer_{};
    std::atomic<bool> known_{false};
};

} // namespace tarnelo::win32
