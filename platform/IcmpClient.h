#pragma once

#include <string>

namespace tarnelo {

// How one echo ended; everything but EchoReply counts as no reply.
enum class ReplyStatus { EchoReply, Error, TimedOut, Unreachable, TtlExpired };

// An ICMP echo client: set the time-out and the target, send one echo, read how it ended.
class IIcmpClient {
public:
    // How long an echo waits for its reply, in milliseconds.
    virtual void SetReceiveTimeout(int milliseconds) = 0;
    // The target: a dotted address or a name, resolved by the client when it sends.
    virtual void SetHost(const std::string& host) = 0;
    // Sends one echo and waits for its reply or the time-out. Throws a Failure when it cannot send
    // (a name that does not resolve, a socket the system refuses).
    virtual void Ping() = 0;
    // How the last echo ended.
    virtual ReplyStatus Status() const = 0;

protected:
    // Implementations are used through it, never owned or deleted through it: no virtual destructor.
    ~IIcmpClient() = default;
};

} // namespace tarnelo
