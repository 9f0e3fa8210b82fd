#pragma once

// Lets one notice through at a time. The system reports a change of addresses as a burst of callbacks on threads of
// its own; the window needs one message for the whole burst, and a new one only after it has handled the last.

#include <atomic>

namespace tarnelo {

class NoticeGate {
public:
    // On a notice, from any thread: true when no notice is pending, and this one now is; the caller sends it.
    bool Open() noexcept { return !pending_.exchange(true, std::memory_order_acq_rel); }

    // When the notice has been handled, before the state is read again: a change during that read then sends a new
    // notice. Also when sending failed, so that the next change is not held back by a notice nobody will handle.
    void Close() noexcept { pending_.store(false, std::memory_order_release); }

private:
    std::atomic<bool> pending_{false};
};

} // namespace tarnelo
