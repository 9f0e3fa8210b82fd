#include "platform/win32/ChangeNotices.h"

#include "platform/NoticeGate.h"
#include "platform/win32/KeptAnswer.h"
#include "platform/win32/SystemLibrary.h"
#include "text/Function.h"

#include <winsock2.h>

#include <ws2ipdef.h>

#include <iphlpapi.h>
#include <netioapi.h>

namespace tarnelo::win32 {

namespace {

constexpr const wchar_t* kLibrary = L"iphlpapi.dll";

VOID NETIOAPI_API_ InterfaceChanged(PVOID context, PMIB_IPINTERFACE_ROW, MIB_NOTIFICATION_TYPE type) {
    if (type != MibInitialNotification) {
        static_cast<const ChangeNotices*>(context)->Changed();
    }
}

VOID NETIOAPI_API_ AddressChanged(PVOID context, PMIB_UNICASTIPADDRESS_ROW, MIB_NOTIFICATION_TYPE type) {
    if (type != MibInitialNotification) {
        static_cast<const ChangeNotices*>(context)->Changed();
    }
}

} // namespace

void ChangeNotices::Cancel(HANDLE registration) noexcept {
    static KeptAnswer<decltype(&::CancelMibChangeNotify2)> kept;
    const auto cancel =
        kept.Get([] { return SystemFunction<decltype(::CancelMibChangeNotify2)>(kLibrary, "CancelMibChangeNotify2"); });
    if (cancel != nullptr) {
        cancel(registration);
    }
}

ChangeNotices::ChangeNotices(Function<void()> onChange) : onChange_(std::move(onChange)) {
    static KeptAnswer<decltype(&::NotifyIpInterfaceChange)> keptInterface;
    static KeptAnswer<decltype(&::NotifyUnicastIpAddressChange)> keptAddress;
    const auto notifyInterface = keptInterface.Get(
        [] { return SystemFunction<decltype(::NotifyIpInterfaceChange)>(kLibrary, "NotifyIpInterfaceChange"); });
    const auto notifyAddress = keptAddress.Get([] {
        return SystemFunction<decltype(::NotifyUnicastIpAddressChange)>(kLibrary, "NotifyUnicastIpAddressChange");
    });
    // Without CancelMibChangeNotify2 a registration could not be undone before this object goes: none is made.
    if (SystemFunction<decltype(::CancelMibChangeNotify2)>(kLibrary, "CancelMibChangeNotify2") == nullptr) {
        return;
    }
    void* const context = this;
    HANDLE handle = nullptr;
    if (notifyInterface != nullptr &&
        notifyInterface(AF_INET, &InterfaceChanged, context, FALSE, &handle) == NO_ERROR) {
        interfaces_.reset(handle);
    }
    handle = nullptr;
    if (notifyAddress != nullptr && notifyAddress(AF_INET, &AddressChanged, context, FALSE, &handle) == NO_ERROR) {
        addresses_.reset(handle);
    }
}

void ChangeNotices::Changed() const noexcept {
    onChange_();
}

void PostChangeNotice(HWND window, UINT message, NoticeGate& gate) noexcept {
    // A message that cannot be posted (the window's queue is full) must not hold back the next one.
    if (gate.Open() && !::PostMessageW(window, message, 0, 0)) {
        gate.Close();
    }
}

WindowChangeNotices::WindowChangeNotices(HWND window, UINT message, NoticeGate& gate)
    : notices_([window, message, &gate] { PostChangeNotice(window, message, gate); }) {}

ChangeWait::ChangeWait()
    : changed_(::CreateEventW(nullptr, FALSE, FALSE, nullptr)), notices_([event = changed_.get()] {
          if (event != nullptr) {
              ::SetEvent(event);
          }
      }) {}

// The system's milliseconds since it started: monotonic, where the MinGW runtime's steady_clock reads the wall
// clock (gettimeofday), which the user may set back or forward, and brings that function into the program.
std::chrono::steady_clock::time_point ChangeWait::Now() const {
    return std::chrono::steady_clock::time_point(std::chrono::milliseconds(::GetTickCount64()));
}

void ChangeWait::WaitForChange(std::chrono::milliseconds upTo) {
    const auto milliseconds = static_cast<DWORD>(upTo.count() < 0 ? 0 : upTo.count());
    if (changed_) {
        ::WaitForSingleObject(changed_.get(), milliseconds);
    } else {
        ::Sleep(milliseconds);
    }
}

} // namespace tarnelo::win32
