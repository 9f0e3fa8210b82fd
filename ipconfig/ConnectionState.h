#pragma once

// A connection's IPv4 settings as the system has them now, made from the adapter record the system gives.

#include "platform/Adapters.h"

#include <string_view>
#include <vector>

namespace tarnelo {

struct ConnectionState {
    struct Address {
        IPv4Number address = 0;
        IPv4Number mask = 0;
        AddressCondition condition = AddressCondition::Usable;

        bool operator==(const Address&) const = default;
    };

    bool connected = false;
    bool dhcp = false;
    std::vector<Address> addresses; // in the system's order
    std::vector<IPv4Number> gateways;
    std::vector<IPv4Number> dnsServers; // in the order they are asked

    bool operator==(const ConnectionState&) const = default;
};

// The state of one adapter: its prefix lengths become masks; an address with a prefix longer than 32 is left out.
ConnectionState StateOf(const AdapterRecord& adapter);

// The adapter whose name is the connection's registry key name (the GUID), the hex digits compared case-blind;
// null when none is. Display names are never compared: two connections may share one.
const AdapterRecord* FindAdapter(const std::vector<AdapterRecord>& adapters, std::string_view connectionKey);

// True when the registry key name and the adapter's name are the same GUID.
bool SameAdapterName(std::string_view connectionKey, std::string_view adapterName);

} // namespace tarnelo
