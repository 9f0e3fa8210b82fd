#include "platform/win32/IcmpClient.h"

#include "platform/win32/NameService.h"
#include "platform/win32/SystemError.h"
#include "text/Failure.h"

#include <winsock2.h>

#include <ipexport.h>

#include <icmpapi.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace tarnelo::win32 {

namespace {

ReplyStatus StatusOf(ULONG status) {
    switch (status) {
    case IP_SUCCESS:
        return ReplyStatus::EchoReply;
    case IP_REQ_TIMED_OUT:
        return ReplyStatus::TimedOut;
    case IP_DEST_NET_UNREACHABLE:
    case IP_DEST_HOST_UNREACHABLE:
    case IP_DEST_PROT_UNREACHABLE:
    case IP_DEST_PORT_UNREACHABLE:
        return ReplyStatus::Unreachable;
    case IP_TTL_EXPIRED_TRANSIT:
    case IP_TTL_EXPIRED_REASSEM:
        return ReplyStatus::TtlExpired;
    default:
        return ReplyStatus::Error;
    }
}

// What ping.exe sends by default.
constexpr char kPayload[] = "abcdefghijklmnopqrstuvwabcdefghi";
constexpr WORD kPayloadSize = sizeof(kPayload) - 1;

} // namespace

WinsockSession::WinsockSession() {
    WSADATA data{};
    if (const int error = ::WSAStartup(MAKEWORD(2, 2), &data); error != 0) {
        ThrowSystemError("네트워크 기능을 시작할 수 없습니다.", static_cast<DWORD>(error), kStartAgain);
    }
}

WinsockSession::~WinsockSession() {
    ::WSACleanup();
}

void IcmpClient::Ping() {
    if (host_.empty()) {
        ThrowFailure("추적할 IP 주소를 입력하십시오.");
    }
    // A look-up that fails with a name of another kind sets no code: none is shown then.
    ::WSASetLastError(0);
    const auto address = ResolveFirstAddress(host_);
    const auto lookUpError = static_cast<DWORD>(::WSAGetLastError());
    if (!address) {
        ThrowSystemError("주소를 찾을 수 없습니다.\n" + host_, lookUpError, "주소를 확인한 뒤 다시 추적하십시오.");
    }
    if (!handle_) {
        const HANDLE opened = ::IcmpCreateFile();
        if (opened == INVALID_HANDLE_VALUE) {
            ThrowSystemError("ping을 보낼 준비를 할 수 없습니다.", ::GetLastError(), kTryAgainOrStartAgain);
        }
        handle_.reset(opened);
    }

    IPAddr destination = 0;
    std::memcpy(&destination, address->data(), sizeof(destination));
    // Room for one reply with its echoed data, and the status block the system puts after it.
    alignas(ICMP_ECHO_REPLY) std::array<std::uint8_t, sizeof(ICMP_ECHO_REPLY) + kPayloadSize + 8 + 64> reply{};
    char payload[kPayloadSize];
    std::memcpy(payload, kPayload, kPayloadSize);
    const DWORD timeout = receiveTimeout_ > 0 ? static_cast<DWORD>(receiveTimeout_) : 0;
    const DWORD replies = ::IcmpSendEcho(handle_.get(), destination, payload, kPayloadSize, nullptr, reply.data(),
                                         static_cast<DWORD>(reply.size()), timeout);
    if (replies == 0) {
        // The IP_* codes tell how the echo ended; anything else means it could not be sent.
        const DWORD error = ::GetLastError();
        if (error < IP_STATUS_BASE || error > IP_GENERAL_FAILURE) {
            ThrowSystemError("ping을 보낼 수 없습니다.\n" + host_, error,
                             "네트워크 연결을 확인한 뒤 다시 추적하십시오.");
        }
        status_ = StatusOf(error);
        return;
    }
    status_ = StatusOf(reinterpret_cast<const ICMP_ECHO_REPLY*>(reply.data())->Status);
}

} // namespace tarnelo::win32
