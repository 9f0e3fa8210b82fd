#pragma once

#include "platform/IcmpClient.h"
#include "platform/win32/Handles.h"

#include <windows.h>

// icmpapi.h needs ipexport.h before it.
#include <ipexport.h>

#include <icmpapi.h>

#include <string>

namespace tarnelo::win32 {

// The ICMP service's handle; IcmpCreateFile fails with INVALID_HANDLE_VALUE.
using unique_icmp = UniqueHandle<HANDLE, &::IcmpCloseHandle, InvalidHandleValue>;

// Windows Sockets 2.2, started for as long as the object lives. Throws a Failure when it cannot start.
class WinsockSession {
public:
    WinsockSession();
    WinsockSession(const WinsockSession&) = delete;
    WinsockSession& operator=(const WinsockSession&) = delete;
    ~WinsockSession();
};

// The ICMP echo client over the system's ICMP service (IcmpSendEcho). Creating it starts Windows Sockets, which
// the name look-ups of the window rely on too.
class IcmpClient final : public IIcmpClient {
public:
    IcmpClient() = default;

    void SetReceiveTimeout(int milliseconds) override { receiveTimeout_ = milliseconds; }
    void SetHost(const std::string& host) override { host_ = host; }
    void Ping() override;
    ReplyStatus Status() const override { return status_; }

private:
    WinsockSession winsock_;
    unique_icmp handle_; // opened at the first echo
    int receiveTimeout_ = 0;
    std::string host_;
    ReplyStatus status_ = ReplyStatus::Error;
};

} // namespace tarnelo::win32
