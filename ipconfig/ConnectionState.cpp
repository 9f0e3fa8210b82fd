/*
 * Turns the system's adapter record into a connection's IPv4 state, and finds the adapter behind a
 * connection by comparing its registry key name with adapter names, ASCII letters case-blind.
 */
#include "ipconfig/ConnectionState.h"

#include "ipconfig/IPv4Text.h"

#include <algorithm>

namespace tarnelo {

namespace {

// Folds only A to Z; every other byte, UTF-8 included, is left as it is, so the comparison does
// not depend on the locale.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

ConnectionState StateOf(const AdapterRecord& adapter) {
    ConnectionState state;
    state.connected = adapter.up;
    state.dhcp = adapter.dhcpEnabled;
    for (const AdapterUnicast& unicast : adapter.addresses) {
        if (unicast.prefixLength <= 32) {
            state.addresses.push_back({unicast.address, MaskOfPrefix(unicast.prefixLength), unicast.condition});
        }
    }
    state.gateways = adapter.gateways;
    state.dnsServers = adapter.dnsServers;
    return state;
}

bool SameAdapterName(std::string_view connectionKey, std::string_view adapterName) {
    // The lengths are compared first because std::equal with three iterators reads as many
    // characters of adapterName as connectionKey has.
    return connectionKey.size() == adapterName.size() &&
           std::equal(connectionKey.begin(), connectionKey.end(), adapterName.begin(),
                      [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
}

const AdapterRecord* FindAdapter(const std::vector<AdapterRecord>& adapters, std::string_view connectionKey) {
    if (connectionKey.empty()) {
        return nullptr;
    }
    const auto found = std::ranges::find_if(
        adapters, [&](const AdapterRecord& adapter) { return SameAdapterName(connectionKey, adapter.name); });
    return found != adapters.end() ? &*found : nullptr;
}

} // namespace tarnelo
