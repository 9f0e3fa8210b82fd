#include "platform/win32/Adapters.h"

#include "platform/win32/KeptAnswer.h"
#include "platform/win32/SystemLibrary.h"

#include <winsock2.h>

#include <iphlpapi.h>
#include <ws2ipdef.h>

#include <cstdint>
#include <memory>

namespace tarnelo::win32 {

namespace {

// The IPv4 address of a socket address; nothing for another family.
std::optional<IPv4Number> IPv4Of(const SOCKET_ADDRESS& address) {
    if (address.lpSockaddr == nullptr || address.iSockaddrLength < static_cast<INT>(sizeof(sockaddr_in)) ||
        address.lpSockaddr->sa_family != AF_INET) {
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(
        &reinterpret_cast<const sockaddr_in*>(address.lpSockaddr)->sin_addr); // network order: first octet first
    return (IPv4Number{bytes[0]} << 24) | (IPv4Number{bytes[1]} << 16) | (IPv4Number{bytes[2]} << 8) | bytes[3];
}

std::optional<AddressCondition> ConditionOf(IP_DAD_STATE state) {
    switch (state) {
    case IpDadStatePreferred:
    case IpDadStateDeprecated:
        return AddressCondition::Usable;
    case IpDadStateTentative:
        return AddressCondition::Tentative;
    case IpDadStateDuplicate:
        return AddressCondition::Duplicate;
    default:
        return std::nullopt; // no longer valid: the system is dropping it
    }
}

AdapterRecord RecordOf(const IP_ADAPTER_ADDRESSES& adapter) {
    AdapterRecord record;
    // The name is the adapter's GUID in ANSI characters, which are ASCII.
    if (adapter.AdapterName != nullptr) {
        record.name = adapter.AdapterName;
    }
    record.up = adapter.OperStatus == IfOperStatusUp;
    record.dhcpEnabled = (adapter.Flags & IP_ADAPTER_DHCP_ENABLED) != 0;
    for (auto* unicast = adapter.FirstUnicastAddress; unicast != nullptr; unicast = unicast->Next) {
        const auto address = IPv4Of(unicast->Address);
        const auto condition = ConditionOf(unicast->DadState);
        if (address && condition) {
            record.addresses.push_back({*address, unicast->OnLinkPrefixLength, *condition});
        }
    }
    for (auto* gateway = adapter.FirstGatewayAddress; gateway != nullptr; gateway = gateway->Next) {
        if (const auto address = IPv4Of(gateway->Address)) {
            record.gateways.push_back(*address);
        }
    }
    for (auto* server = adapter.FirstDnsServerAddress; server != nullptr; server = server->Next) {
        if (const auto address = IPv4Of(server->Address)) {
            record.dnsServers.push_back(*address);
        }
    }
    return record;
}

} // namespace

std::optional<std::vector<AdapterRecord>> Adapters::Read() const {
    static KeptAnswer<decltype(&::GetAdaptersAddresses)> kept;
    const auto getAdaptersAddresses = kept.Get(
        [] { return SystemFunction<decltype(::GetAdaptersAddresses)>(L"iphlpapi.dll", "GetAdaptersAddresses"); });
    if (getAdaptersAddresses == nullptr) {
        return std::nullopt;
    }
    constexpr ULONG kFlags =
        GAA_FLAG_INCLUDE_GATEWAYS | GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_FRIENDLY_NAME;
    // Both families: an adapter without IPv4 is still listed, so that its connection is not taken for unknown.
    ULONG size = firstBufferSize_;
    std::unique_ptr<std::uint64_t[]> buffer; // aligned as the records need
    ULONG result = ERROR_BUFFER_OVERFLOW;
    // The list can grow between the call that sizes it and the next: a few tries.
    for (int attempt = 0; attempt < 4 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer = std::make_unique<std::uint64_t[]>(size / sizeof(std::uint64_t) + 1);
        size = static_cast<ULONG>((size / sizeof(std::uint64_t) + 1) * sizeof(std::uint64_t));
        result = getAdaptersAddresses(AF_UNSPEC, kFlags, nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.get()),
                                      &size);
    }
    if (result == ERROR_NO_DATA) {
        return std::vector<AdapterRecord>{};
    }
    if (result != NO_ERROR) {
        return std::nullopt;
    }
    std::vector<AdapterRecord> records;
    for (auto* adapter = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(buffer.get()); adapter != nullptr;
         adapter = adapter->Next) {
        records.push_back(RecordOf(*adapter));
    }
    return records;
}

} // namespace tarnelo::win32
