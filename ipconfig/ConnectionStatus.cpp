/*
 * Describes a connection's state for the status bar, finds the first saved profile the state
 * equals, and turns the state back into profile values. StatusLineFor joins the steps: it looks up
 * the adapter by key, builds the state with StateOf, asks MatchingProfile for a name and hands
 * both to StatusLine. Profile fields are parsed with ParseIPv4Number, so they compare as numbers,
 * not as text.
 */
#include "ipconfig/ConnectionStatus.h"

#include "ipconfig/IPv4Text.h"

#include <algorithm>

namespace tarnelo {

namespace {

constexpr std::string_view kSeparator = " · ";

// Entries are joined with ", "; an empty list gives empty text.
std::string JoinAddresses(const std::vector<IPv4Number>& addresses) {
    std::string text;
    for (const IPv4Number address : addresses) {
        if (!text.empty()) {
            text += ", ";
        }
        text += FormatIPv4(address);
    }
    return text;
}

std::string AddressText(const ConnectionState::Address& address) {
    std::string text = FormatIPv4(address.address) + " / " + FormatIPv4(address.mask);
    // One remark at most: a duplicate address wins over a tentative one, and the self-assigned
    // range is named only for an address in neither condition.
    if (address.condition == AddressCondition::Duplicate) {
        text += " (다른 컴퓨터와 충돌)";
    } else if (address.condition == AddressCondition::Tentative) {
        text += " (확인 중)";
    } else if (IsAutoconfigured(address.address)) {
        text += " (자동 구성)";
    }
    return text;
}

// The field is empty and the list has nothing at that place, or the field is the address at that place.
bool FieldIs(const std::string& field, const std::vector<IPv4Number>& list, std::size_t at) {
    if (field.empty()) {
        return list.size() <= at;
    }
    const auto value = ParseIPv4Number(field);
    return value && list.size() > at && list[at] == *value;
}

bool Matches(const ConnectionState& state, const Profile& profile) {
    // When either side uses DHCP the address fields are not looked at: a DHCP profile matches a
    // DHCP state, and neither matches the other mode.
    if (profile.UseDHCP || state.dhcp) {
        return profile.UseDHCP == state.dhcp;
    }
    const auto address = ParseIPv4Number(profile.IPAddress);
    const auto mask = ParseIPv4Number(profile.SubnetMask);
    // A field that does not parse, an empty one included, means the profile cannot match any
    // static state.
    if (!address || !mask) {
        return false;
    }
    const bool holdsAddress = std::ranges::any_of(state.addresses, [&](const ConnectionState::Address& held) {
        return held.address == *address && held.mask == *mask;
    });
    // netsh may set only the primary DNS server: an empty secondary field says nothing of the second.
    return holdsAddress && FieldIs(profile.Gateway, state.gateways, 0) &&
           FieldIs(profile.PrimaryDNS, state.dnsServers, 0) &&
           (profile.SecondaryDNS.empty() || FieldIs(profile.SecondaryDNS, state.dnsServers, 1));
}

} // namespace

std::string StatusLine(const ConnectionState& state, const std::optional<std::string>& profileName) {
    std::string line = state.connected ? "연결됨" : "연결 끊김";
    line += kSeparator;
    if (profileName) {
        line += "‘" + *profileName + "’ 프로파일";
    } else {
        line += state.dhcp ? "DHCP" : "고정";
    }
    if (!state.addresses.empty()) {
        line += kSeparator;
        for (std::size_t i = 0; i < state.addresses.size(); ++i) {
            line += (i > 0 ? ", " : "") + AddressText(state.addresses[i]);
        }
    }
    if (!state.gateways.empty()) {
        line.append(kSeparator).append("게이트웨이 ").append(JoinAddresses(state.gateways));
    }
    if (!state.dnsServers.empty()) {
        line.append(kSeparator).append("DNS ").append(JoinAddresses(state.dnsServers));
    }
    return line;
}

std::optional<std::string> MatchingProfile(const ConnectionState& state,
                                           const std::vector<std::pair<std::string, Profile>>& profiles) {
    for (const auto& [name, profile] : profiles) {
        if (Matches(state, profile)) {
            return name;
        }
    }
    return std::nullopt;
}

std::string StatusLineFor(const std::optional<std::vector<AdapterRecord>>& adapters, std::string_view connectionKey,
                          const std::vector<std::pair<std::string, Profile>>& profiles) {
    // The order of the tests decides the text: a failed read is reported before a missing adapter,
    // and only an adapter that is found yields a state.
    if (!adapters) {
        return std::string(kStatusUnreadable);
    }
    const AdapterRecord* adapter = FindAdapter(*adapters, connectionKey);
    if (adapter == nullptr) {
        return std::string(kStatusNoAdapter);
    }
    const ConnectionState state = StateOf(*adapter);
    return StatusLine(state, MatchingProfile(state, profiles));
}

Profile ProfileFromState(const ConnectionState& state) {
    const auto text = [](const std::vector<IPv4Number>& list, std::size_t at) {
        return at < list.size() ? FormatIPv4(list[at]) : std::string();
    };
    Profile profile;
    profile.UseDHCP = state.dhcp;
    // Only the first address goes into the fields; with none, both fields stay empty.
    if (!state.addresses.empty()) {
        profile.IPAddress = FormatIPv4(state.addresses.front().address);
        profile.SubnetMask = FormatIPv4(state.addresses.front().mask);
    }
    profile.Gateway = text(state.gateways, 0);
    profile.PrimaryDNS = text(state.dnsServers, 0);
    profile.SecondaryDNS = text(state.dnsServers, 1);
    return profile;
}

} // namespace tarnelo
