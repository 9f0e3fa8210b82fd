#pragma once

// Adapter records for the tests of the connection's state, and a fake system that answers them.

#include "ipconfig/IPv4Text.h"
#include "platform/Adapters.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnelo::fakes {

inline IPv4Number Ip(const std::string& text) {
    return ParseIPv4Number(text).value();
}

inline AdapterUnicast Unicast(const std::string& text, unsigned prefix,
                              AddressCondition condition = AddressCondition::Usable) {
    return {Ip(text), prefix, condition};
}

inline const std::string kEthernetGuid = "{4D36E972-E325-11CE-BFC1-08002BE10318}";

// A connected static adapter with one address, a gateway and two DNS servers.
inline AdapterRecord StaticAdapter(const std::string& name = kEthernetGuid) {
    AdapterRecord adapter;
    adapter.name = name;
    adapter.up = true;
    adapter.addresses = {Unicast("192.0.2.10", 24)};
    adapter.gateways = {Ip("192.0.2.1")};
    adapter.dnsServers = {Ip("192.0.2.53"), Ip("192.0.2.54")};
    return adapter;
}

} // namespace tarnelo::fakes
