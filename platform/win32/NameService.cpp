/*
 * Wraps the Windows Sockets look-ups, converting names to and from the ANSI code page around each
 * call and copying the four address bytes out of the system's results.
 */
#include "platform/win32/NameService.h"

#include "platform/win32/AnsiCodePage.h"

#include <winsock2.h>

#include <cstring>

namespace tarnelo::win32 {

std::optional<Ipv4Address> ResolveFirstAddress(const std::string& name) {
    const hostent* host = ::gethostbyname(ToAnsi(name).c_str());
    // Only an IPv4 entry of four bytes with at least one address counts; anything else gives
    // nullopt.
    if (host == nullptr || host->h_addrtype != AF_INET || host->h_length != 4 || host->h_addr_list[0] == nullptr) {
        return std::nullopt;
    }
    Ipv4Address address;
    std::memcpy(address.data(), host->h_addr_list[0], address.size());
    return address;
}

Ipv4Address NameService::ReadAddress(const std::string& text) {
    const unsigned long read = ::inet_addr(ToAnsi(text).c_str());
    Ipv4Address address;
    std::memcpy(address.data(), &read, address.size());
    return address;
}

std::string NameService::NameOfAddress(const Ipv4Address& address) {
    const hostent* host =
        ::gethostbyaddr(reinterpret_cast<const char*>(address.data()), static_cast<int>(address.size()), AF_INET);
    if (host == nullptr || host->h_name == nullptr) {
        // An address without a name gives an empty string rather than an error.
        return {};
    }
    return FromAnsi(host->h_name);
}

} // namespace tarnelo::win32
