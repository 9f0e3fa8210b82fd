#include "AdapterFakes.h"
#include "ipconfig/ConnectionStatus.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tarnelo {
namespace {

using fakes::Ip;
using Address = ConnectionState::Address;

ConnectionState Static() {
    return StateOf(fakes::StaticAdapter());
}

ConnectionState Dhcp() {
    ConnectionState state = Static();
    state.dhcp = true;
    state.addresses = {{Ip("192.0.2.77"), Ip("255.255.255.0"), AddressCondition::Usable}};
    return state;
}

TEST(StatusLineTest, OneLineForEachKindOfState) {
    ConnectionState unplugged;
    ConnectionState bare = Static();
    bare.gateways.clear();
    bare.dnsServers.clear();
    ConnectionState several = Static();
    several.addresses.push_back({Ip("192.0.2.11"), Ip("255.255.255.0"), AddressCondition::Duplicate});
    several.addresses.push_back({Ip("192.0.2.12"), Ip("255.255.255.0"), AddressCondition::Tentative});
    several.dnsServers.push_back(Ip("192.0.2.55"));
    ConnectionState noLease = Dhcp();
    noLease.addresses = {{Ip("169.254.12.34"), Ip("255.255.0.0"), AddressCondition::Usable}};
    noLease.gateways.clear();

    const std::pair<ConnectionState, std::string> cases[] = {
        {Static(), "연결됨 · 고정 · 192.0.2.10 / 255.255.255.0 · 게이트웨이 192.0.2.1 · DNS 192.0.2.53, 192.0.2.54"},
        {Dhcp(), "연결됨 · DHCP · 192.0.2.77 / 255.255.255.0 · 게이트웨이 192.0.2.1 · DNS 192.0.2.53, 192.0.2.54"},
        {unplugged, "연결 끊김 · 고정"},
        {bare, "연결됨 · 고정 · 192.0.2.10 / 255.255.255.0"},
        {several,
         "연결됨 · 고정 · 192.0.2.10 / 255.255.255.0, 192.0.2.11 / 255.255.255.0 (다른 컴퓨터와 충돌), "
         "192.0.2.12 / 255.255.255.0 (확인 중) · 게이트웨이 192.0.2.1 · DNS 192.0.2.53, 192.0.2.54, 192.0.2.55"},
        {noLease, "연결됨 · DHCP · 169.254.12.34 / 255.255.0.0 (자동 구성) · DNS 192.0.2.53, 192.0.2.54"},
    };
    for (const auto& [state, line] : cases) {
        EXPECT_EQ(StatusLine(state), line);
    }
    EXPECT_EQ(StatusLine(Static(), "사무실 고정"),
              "연결됨 · ‘사무실 고정’ 프로파일 · 192.0.2.10 / 255.255.255.0 · 게이트웨이 192.0.2.1 · DNS 192.0.2.53, "
              "192.0.2.54");
}

TEST(StatusLineTest, ForAConnectionFromTheAdaptersRead) {
    const std::vector<AdapterRecord> adapters = {fakes::StaticAdapter("{0000000A-0000-0000-0000-4E6574446576}"),
                                                 fakes::StaticAdapter()};
    const std::vector<std::pair<std::string, Profile>> profiles = {
        {"사무실", {false, "192.0.2.10", "255.255.255.0", "192.0.2.1", "192.0.2.53", ""}}};

    EXPECT_EQ(
        StatusLineFor(adapters, "{4d36e972-e325-11ce-bfc1-08002be10318}", profiles),
        "연결됨 · ‘사무실’ 프로파일 · 192.0.2.10 / 255.255.255.0 · 게이트웨이 192.0.2.1 · DNS 192.0.2.53, 192.0.2.54");
    EXPECT_EQ(StatusLineFor(adapters, "{4D36E972-E325-11CE-BFC1-08002BE10318}", {}), StatusLine(Static()));
    EXPECT_EQ(StatusLineFor(adapters, "{4D36E972-0000}", profiles), kStatusNoAdapter);
    EXPECT_EQ(StatusLineFor(std::nullopt, "{4D36E972-E325-11CE-BFC1-08002BE10318}", profiles), kStatusUnreadable)
        << "a failed read is not an adapter without settings";
}

Profile StaticProfile() {
    return {false, "192.0.2.10", "255.255.255.0", "192.0.2.1", "192.0.2.53", "192.0.2.54"};
}

Profile Changed(Profile profile, std::string Profile::*field, std::string value) {
    profile.*field = std::move(value);
    return profile;
}

TEST(MatchingProfileTest, SettingsAreComparedAsAddresses) {
    ConnectionState oneDns = Static();
    oneDns.dnsServers.resize(1);
    ConnectionState bare = Static();
    bare.gateways.clear();
    bare.dnsServers.clear();
    ConnectionState twoAddresses = Static();
    twoAddresses.addresses.insert(twoAddresses.addresses.begin(),
                                  {Ip("198.51.100.7"), Ip("255.255.0.0"), AddressCondition::Usable});
    const Profile dhcp{true, "192.0.2.99", "", "", "", ""};

    struct Case {
        const char* what;
        ConnectionState state;
        Profile profile;
        bool matches;
    } const cases[] = {
        {"every value equal", Static(), StaticProfile(), true},
        {"written with blanks around", Static(), Changed(StaticProfile(), &Profile::IPAddress, " 192.0.2.10 "), true},
        {"written with leading zeros, which Apply refuses", Static(),
         Changed(StaticProfile(), &Profile::IPAddress, "192.0.2.010"), false},
        {"another address", Static(), Changed(StaticProfile(), &Profile::IPAddress, "192.0.2.11"), false},
        {"another mask", Static(), Changed(StaticProfile(), &Profile::SubnetMask, "255.255.0.0"), false},
        {"another gateway", Static(), Changed(StaticProfile(), &Profile::Gateway, "192.0.2.254"), false},
        {"no gateway in the profile, one on the connection", Static(), Changed(StaticProfile(), &Profile::Gateway, ""),
         false},
        {"the DNS servers swapped", Static(), Changed(StaticProfile(), &Profile::PrimaryDNS, "192.0.2.54"), false},
        {"an empty secondary says nothing of the second server", Static(),
         Changed(StaticProfile(), &Profile::SecondaryDNS, ""), true},
        {"a secondary the connection lacks", oneDns, StaticProfile(), false},
        {"an empty profile's values on a bare connection", bare,
         Profile{false, "192.0.2.10", "255.255.255.0", "", "", ""}, true},
        {"a primary DNS the connection lacks", bare,
         Profile{false, "192.0.2.10", "255.255.255.0", "", "192.0.2.53", ""}, false},
        {"the address among others", twoAddresses, StaticProfile(), true},
        {"a value that is no address", Static(), Changed(StaticProfile(), &Profile::Gateway, "게이트웨이"), false},
        {"a DHCP profile, whatever its fields, on a DHCP connection", Dhcp(), dhcp, true},
        {"a DHCP profile on a static connection", Static(), dhcp, false},
        {"a static profile on a DHCP connection holding its address", Dhcp(),
         Profile{false, "192.0.2.77", "255.255.255.0", "192.0.2.1", "192.0.2.53", "192.0.2.54"}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchingProfile(c.state, {{"후보", c.profile}}).has_value(), c.matches) << c.what;
    }
}

TEST(MatchingProfileTest, FirstMatchingProfileInListOrder) {
    const std::vector<std::pair<std::string, Profile>> profiles = {
        {"집", {true, "", "", "", "", ""}},
        {"사무실", StaticProfile()},
        {"사무실 사본", StaticProfile()},
    };
    EXPECT_EQ(MatchingProfile(Static(), profiles), "사무실");
    EXPECT_EQ(MatchingProfile(Dhcp(), profiles), "집");
    EXPECT_EQ(MatchingProfile(Static(), {}), std::nullopt);
}

TEST(ProfileFromStateTest, FillsTheFieldsFromTheState) {
    ConnectionState several = Static();
    several.addresses.push_back({Ip("198.51.100.7"), Ip("255.255.0.0"), AddressCondition::Usable});
    several.gateways.push_back(Ip("192.0.2.2"));
    several.dnsServers.push_back(Ip("192.0.2.55"));
    EXPECT_EQ(ProfileFromState(several), StaticProfile()) << "the first address, gateway and two DNS servers";

    EXPECT_EQ(ProfileFromState(Dhcp()),
              (Profile{true, "192.0.2.77", "255.255.255.0", "192.0.2.1", "192.0.2.53", "192.0.2.54"}));

    ConnectionState bare;
    bare.dnsServers = {Ip("192.0.2.53")};
    EXPECT_EQ(ProfileFromState(bare), (Profile{false, "", "", "", "192.0.2.53", ""}));
}

} // namespace
} // namespace tarnelo
