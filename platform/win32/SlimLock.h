#pragma once

// A lock of the system's own (a slim reader/writer lock, held alone), for std::lock_guard: std::mutex would bring the
// C++ library's system_error with its error categories, for a failure that this lock cannot have.

#include <windows.h>

namespace tarnelo::win32 {

class SlimLock {
public:
    SlimLock() = default;
    SlimLock(const SlimLock&) = delete;
    SlimLock& operator=(const SlimLock&) = delete;

    void lock() noexcept { ::AcquireSRWLockExclusive(&lock_); }
    void unlock() noexcept { ::ReleaseSRWLockExclusive(&lock_); }

private:
    SRWLOCK lock_ = SRWLOCK_INIT;
};

} // namespace tarnelo::win32
