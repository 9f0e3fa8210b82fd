#pragma once

#include "platform/NameService.h"

#include <optional>
#include <string>

namespace tarnelo::win32 {

// The first IPv4 address of a name or dotted address, through gethostbyname; none when it does not resolve.
// Windows Sockets must have been started (the window's ICMP client does that).
std::optional<Ipv4Address> ResolveFirstAddress(const std::string& name);

// The Windows Sockets name services (gethostbyname, inet_addr, gethostbyaddr), names in the ANSI code page.
class NameService final : public INameService {
public:
    std::optional<Ipv4Address> FirstAddress(const std::string& name) override { return ResolveFirstAddress(name); }
    Ipv4Address ReadAddress(const std::string& text) override;
    std::string NameOfAddress(const Ipv4Address& address) override;
};

} // namespace tarnelo::win32
