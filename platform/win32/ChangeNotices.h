#pragma once

// The system's notices of changed interfaces and IPv4 addresses (NotifyIpInterfaceChange and
// NotifyUnicastIpAddressChange of iphlpapi.dll, loaded from the system folder). No notice tells of a connection added
// to the registry without an adapter coming up: whoever lists connections reads the list again on each notice, on
// WM_DEVICECHANGE and when the list drops down.

#include "platform/ChangeWait.h"
#include "platform/win32/Handles.h"
#include "text/Function.h"

#include <windows.h>

namespace tarnelo {
class NoticeGate;
}

namespace tarnelo::win32 {

class ChangeNotices {
public:
    // onChange runs on a thread of the system's, for each notice, while this object lives; it must be quick and
    // must not throw.
    explicit ChangeNotices(Function<void()> onChange);
    // Cancels both registrations; the system waits for a notice in progress, so none runs once this returns.
    ~ChangeNotices() = default;
    ChangeNotices(const ChangeNotices&) = delete;
    ChangeNotices& operator=(const ChangeNotices&) = delete;

    // True when the system took both registrations. Where it did not, changes come unannounced (Wine registers
    // them and never calls).
    bool Listening() const noexcept { return interfaces_ && addresses_; }

    // Called by the system's callbacks.
    void Changed() const noexcept;

private:
    // A registration, cancelled with CancelMibChangeNotify2; that function is loaded at run time.
    static void Cancel(HANDLE registration) noexcept;
    using Registration = UniqueHandle<HANDLE, &ChangeNotices::Cancel>;

    const Function<void()> onChange_;
    // After onChange_, so that they are cancelled while it still stands.
    Registration interfaces_;
    Registration addresses_;
};

// What each notice does for the window: posts message (no parameters) to window unless one is pending.
void PostChangeNotice(HWND window, UINT message, NoticeGate& gate) noexcept;

// The window's notices: posts message (no parameters) to window when something changed, at most one at a time. The
// window closes the gate when it handles the message, before it reads the state again. The gate must outlive the
// returned object, and the object must go before the window.
class WindowChangeNotices {
public:
    WindowChangeNotices(HWND window, UINT message, NoticeGate& gate);

    bool Listening() const noexcept { return notices_.Listening(); }

private:
    ChangeNotices notices_;
};

// IChangeWait for the check after Apply, off the window's thread: wakes at the next notice, or when the time is up
// where there is none. Make it before the values are applied, so that their change is not missed.
class ChangeWait final : public IChangeWait {
public:
    ChangeWait();

    std::chrono::steady_clock::time_point Now() const override;
    void WaitForChange(std::chrono::milliseconds upTo) override;

private:
    unique_handle changed_; // before the notices that set it
    ChangeNotices notices_;
};

} // namespace tarnelo::win32
