#include "AdapterFakes.h"
#include "ipconfig/ConnectionState.h"
#include "ipconfig/IPv4Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnelo {
namespace {

using fakes::Ip;
using fakes::Unicast;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Address = ConnectionState::Address;

// What the text may hold is ParseIPv4's (apply_request_test); here, that a value compares as it would be applied.
TEST(IPv4TextTest, NumbersOfWhatApplyAccepts) {
    EXPECT_EQ(ParseIPv4Number("192.0.2.10"), 0xC000020Au);
    EXPECT_EQ(ParseIPv4Number(" 192.0.2.10 "), 0xC000020Au);
    EXPECT_EQ(ParseIPv4Number("0.0.0.0"), 0u);
    EXPECT_EQ(ParseIPv4Number("255.255.255.255"), 0xFFFFFFFFu);
    for (const char* text : {"", "192.0.2", "192.0.2.256", "192.000.2.010", "a.b.c.d"}) {
        EXPECT_EQ(ParseIPv4Number(text), std::nullopt) << '"' << text << '"';
    }
    EXPECT_EQ(FormatIPv4(0xC000020A), "192.0.2.10");
    EXPECT_EQ(FormatIPv4(0), "0.0.0.0");
}

TEST(IPv4TextTest, MaskOfEveryPrefixLength) {
    EXPECT_EQ(MaskOfPrefix(0), 0u);
    EXPECT_EQ(MaskOfPrefix(1), 0x80000000u);
    EXPECT_EQ(MaskOfPrefix(16), 0xFFFF0000u);
    EXPECT_EQ(MaskOfPrefix(24), 0xFFFFFF00u);
    EXPECT_EQ(MaskOfPrefix(31), 0xFFFFFFFEu);
    EXPECT_EQ(MaskOfPrefix(32), 0xFFFFFFFFu);
}

struct StateCase {
    const char* what;
    AdapterRecord adapter;
    ConnectionState expected;
};

template <typename T, typename Change> T With(T value, Change change) {
    change(value);
    return value;
}

TEST(ConnectionStateTest, StateOfAnAdapter) {
    const AdapterRecord plain = fakes::StaticAdapter();
    const ConnectionState plainState{true,
                                     false,
                                     {{Ip("192.0.2.10"), Ip("255.255.255.0"), AddressCondition::Usable}},
                                     {Ip("192.0.2.1")},
                                     {Ip("192.0.2.53"), Ip("192.0.2.54")}};
    const StateCase cases[] = {
        {"one static address", plain, plainState},
        {"several addresses, in the system's order",
         With(plain,
              [](AdapterRecord& a) {
                  a.addresses = {Unicast("192.0.2.10", 24), Unicast("198.51.100.7", 16),
                                 Unicast("203.0.113.9", 32, AddressCondition::Duplicate)};
              }),
         With(plainState,
              [](ConnectionState& s) {
                  s.addresses = {{Ip("192.0.2.10"), Ip("255.255.255.0"), AddressCondition::Usable},
                                 {Ip("198.51.100.7"), Ip("255.255.0.0"), AddressCondition::Usable},
                                 {Ip("203.0.113.9"), Ip("255.255.255.255"), AddressCondition::Duplicate}};
              })},
        {"no address", With(plain, [](AdapterRecord& a) { a.addresses.clear(); }),
         With(plainState, [](ConnectionState& s) { s.addresses.clear(); })},
        {"IPv6 only: the reader passes no IPv4 values",
         With(plain,
              [](AdapterRecord& a) {
                  a.addresses.clear();
                  a.gateways.clear();
                  a.dnsServers.clear();
              }),
         ConnectionState{true, false, {}, {}, {}}},
        {"a DHCP lease",
         With(plain,
              [](AdapterRecord& a) {
                  a.dhcpEnabled = true;
                  a.addresses = {Unicast("192.0.2.77", 25)};
              }),
         With(plainState,
              [](ConnectionState& s) {
                  s.dhcp = true;
                  s.addresses = {{Ip("192.0.2.77"), Ip("255.255.255.128"), AddressCondition::Usable}};
              })},
        {"cable pulled", With(plain, [](AdapterRecord& a) { a.up = false; }),
         With(plainState, [](ConnectionState& s) { s.connected = false; })},
        {"more than two DNS servers, order kept",
         With(plain,
              [](AdapterRecord& a) {
                  a.dnsServers = {Ip("192.0.2.54"), Ip("192.0.2.53"), Ip("192.0.2.55")};
              }),
         With(plainState,
              [](ConnectionState& s) {
                  s.dnsServers = {Ip("192.0.2.54"), Ip("192.0.2.53"), Ip("192.0.2.55")};
              })},
        {"no DHCP answer: a link-local address",
         With(plain,
              [](AdapterRecord& a) {
                  a.dhcpEnabled = true;
                  a.addresses = {Unicast("169.254.12.34", 16, AddressCondition::Tentative)};
                  a.gateways.clear();
              }),
         ConnectionState{true,
                         true,
                         {{Ip("169.254.12.34"), Ip("255.255.0.0"), AddressCondition::Tentative}},
                         {},
                         {Ip("192.0.2.53"), Ip("192.0.2.54")}}},
        {"a prefix longer than 32 is left out",
         With(plain,
              [](AdapterRecord& a) {
                  a.addresses = {Unicast("192.0.2.9", 33), Unicast("192.0.2.10", 0)};
              }),
         With(plainState,
              [](ConnectionState& s) {
                  s.addresses = {{Ip("192.0.2.10"), 0, AddressCondition::Usable}};
              })},
    };
    for (const StateCase& c : cases) {
        EXPECT_EQ(StateOf(c.adapter), c.expected) << c.what;
    }
}

TEST(ConnectionStateTest, AdapterIsFoundByItsGuidWhateverTheCaseOfItsHexDigits) {
    const std::vector<AdapterRecord> adapters = {fakes::StaticAdapter("{0000000A-0000-0000-0000-4E6574446576}"),
                                                 fakes::StaticAdapter("{4d36e972-e325-11ce-bfc1-08002be10318}"),
                                                 fakes::StaticAdapter("{4D36E972-E325-11CE-BFC1-08002BE10318}")};

    EXPECT_EQ(FindAdapter(adapters, "{4D36E972-E325-11CE-BFC1-08002BE10318}"), &adapters[1])
        << "the first that matches";
    EXPECT_EQ(FindAdapter(adapters, "{0000000a-0000-0000-0000-4e6574446576}"), &adapters[0]);
    EXPECT_EQ(FindAdapter(adapters, "{0000000A-0000-0000-0000-4E657444657}"), nullptr) << "a digit short";
    EXPECT_EQ(FindAdapter(adapters, "0000000A-0000-0000-0000-4E6574446576"), nullptr) << "without braces";
    EXPECT_EQ(FindAdapter(adapters, ""), nullptr);
    EXPECT_EQ(FindAdapter({}, "{0000000A-0000-0000-0000-4E6574446576}"), nullptr);
}

TEST(ConnectionStateTest, CaseBlindOnlyForLetters) {
    EXPECT_TRUE(SameAdapterName("{ab}", "{AB}"));
    EXPECT_FALSE(SameAdapterName("{a[}", "{A{}")) << "'[' and '{' are not a letter's two cases";
    EXPECT_FALSE(SameAdapterName("{ab}", "{ab} "));
}

} // namespace
} // namespace tarnelo
