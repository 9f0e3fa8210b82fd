#pragma once

#include "platform/NameService.h"

#include <string>

namespace tarnelo {

// Dotted-decimal text of an address, as inet_ntoa writes it.
std::string FormatAddress(const Ipv4Address& address);

// The first address of the name as dotted text; "0.0.0.0" when the name does not resolve.
std::string HostToIP(INameService& names, const std::string& name);

// The name of a dotted address; empty when the text does not read as an address or the address has no name.
std::string IPToHost(INameService& names, const std::string& address);

} // namespace tarnelo
