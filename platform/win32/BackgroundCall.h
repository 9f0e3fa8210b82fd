#pragma once

// A function run on a thread of its own while the caller goes on; Get() waits for it and gives its result, or throws
// what it threw. Where no thread can be started, Get() runs the function itself. A small stand-in for std::async,
// whose future and thread machinery would weigh more than the rest of the window's start-up code.

#include "platform/win32/Handles.h"
#include "text/Function.h"

#include <exception>
#include <optional>
#include <utility>

namespace tarnelo::win32 {

template <typename T> class BackgroundCall {
public:
    BackgroundCall() = default;
    // The thread holds this object: it stays where it is.
    BackgroundCall(const BackgroundCall&) = delete;
    BackgroundCall& operator=(const BackgroundCall&) = delete;
    // A result nobody took is still waited for, so that the thread never outlives what it uses.
    ~BackgroundCall() { Wait(); }

    // Once, before Get().
    void Start(Function<T()> work) {
        work_ = std::move(work);
        thread_.reset(::CreateThread(nullptr, 0, &BackgroundCall::Run, this, 0, nullptr));
    }

    // Once.
    T Get() {
        if (thread_) {
            Wait();
        } else {
            Call();
        }
        if (error_) {
            std::rethrow_exception(error_);
        }
        return std::move(*result_);
    }

private:
    static DWORD WINAPI Run(void* self) {
        static_cast<BackgroundCall*>(self)->Call();
        return 0;
    }

    void Call() noexcept {
        try {
            result_.emplace(work_());
        } catch (...) {
            error_ = std::current_exception();
        }
    }

    void Wait() noexcept {
        if (thread_) {
            ::WaitForSingleObject(thread_.get(), INFINITE);
            thread_.reset();
        }
    }

    Function<T()> work_;
    std::optional<T> result_;
    std::exception_ptr error_;
    unique_handle thread_;
};

} // namespace tarnelo::win32
