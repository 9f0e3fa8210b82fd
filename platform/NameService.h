#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tarnelo {

// An IPv4 address as its four bytes in network order (the first byte is the first number of the dotted form).
using Ipv4Address = std::array<std::uint8_t, 4>;

// The system's IPv4 name services. Text is UTF-8.
class INameService {
public:
    // The first address the name (or a dotted address) resolves to; none when it does not resolve.
    virtual std::optional<Ipv4Address> FirstAddress(const std::string& name) = 0;

    // Reads dotted text the way inet_addr does; all bytes 0xFF (INADDR_NONE) when the text does not read.
    virtual Ipv4Address ReadAddress(const std::string& text) = 0;

    // The official name registered for the address; empty when it has none.
    virtual std::string NameOfAddress(const Ipv4Address& address) = 0;

protected:
    // Implementations are used through it, never owned or deleted through it: no virtual destructor.
    ~INameService() = default;
};

} // namespace tarnelo
