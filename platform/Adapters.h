#pragma once

// What the system says of its network adapters, IPv4 only: the record the IP Helper API gives, reduced to what the
// first tab shows. The connection list names a connection by its registry key, which is the adapter's name here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnelo {

// An IPv4 address as a number, the first octet in the highest byte: 192.0.2.10 is 0xC000020A.
using IPv4Number = std::uint32_t;

// Where an address stands in the system's duplicate-address detection.
enum class AddressCondition {
    Usable,    // in use
    Tentative, // still being checked on the network
    Duplicate, // another machine holds it; the system does not use it
};

struct AdapterUnicast {
    IPv4Number address = 0;
    unsigned prefixLength = 0; // as the system says; more than 32 is nonsense and is left out of the state
    AddressCondition condition = AddressCondition::Usable;

    bool operator==(const AdapterUnicast&) const = default;
};

struct AdapterRecord {
    std::string name;         // the adapter's name: its GUID in braces, "{4D36E972-...}"
    bool up = false;          // the operational status is up
    bool dhcpEnabled = false; // IPv4 addresses come from DHCP
    std::vector<AdapterUnicast> addresses;
    std::vector<IPv4Number> gateways;
    std::vector<IPv4Number> dnsServers; // in the order the system asks them

    bool operator==(const AdapterRecord&) const = default;
};

class IAdapters {
public:
    // Every adapter the system lists, in its order; nothing when the system could not be asked or did not answer.
    // An empty list is an answer: the machine has no adapters.
    virtual std::optional<std::vector<AdapterRecord>> Read() const = 0;

protected:
    // Implementations are used through it, never owned or deleted through it: no virtual destructor.
    ~IAdapters() = default;
};

} // namespace tarnelo
