#pragma once

// One running copy of the window per user: the first start takes a named mutex of the user's own; a later start
// finds it taken, asks the running window to show itself, and ends. The message carries nothing and asks for
// nothing but that: any program may send it.

#include "platform/win32/Handles.h"

#include <windows.h>

#include <string>

namespace tarnelo::win32 {

// "Local\IPTarnelo-<the user's SID>": one per user in each session. Throws a Failure when the system
// will not tell the user.
std::wstring InstanceMutexName();

class SingleInstance {
public:
    explicit SingleInstance(const std::wstring& name = InstanceMutexName());
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Another copy held the name first. A name held by a copy with other rights (one run as administrator) cannot
    // be opened at all, and counts as held too; a mutex the system would not make counts as free, so that the
    // window still opens.
    bool AnotherRuns() const noexcept { return another_; }

private:
    unique_handle mutex_;
    bool another_ = false;
};

// The message that asks the running window to show itself ("IPTarnelo.Show").
UINT ShowWindowMessage();

// Lets the message through to a window that runs with higher rights than the sender (the running copy was started
// as administrator). The window calls this once it is made.
void AcceptShowWindowMessage(HWND window);

// Finds the running copy's window by its class, lets it take the foreground and posts it the message. The running
// copy may still be making its window: looks again until `waitMs` has passed. False when no window was found.
bool ShowRunningCopy(const wchar_t* windowClass = L"TfrmIP", DWORD waitMs = 5000);

} // namespace tarnelo::win32
