#include "ipconfig/TrayTip.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tarnelo {
namespace {

ConnectionState::Address At(IPv4Number address, AddressCondition condition = AddressCondition::Usable) {
    return {address, 0xFFFFFF00, condition};
}

TEST(TrayTipTest, NamesTheLastConnectionAndTheAddressItUses) {
    ConnectionState fixed;
    fixed.connected = true;
    fixed.addresses = {At(0xC000020B, AddressCondition::Duplicate), At(0xC000020A)};
    ConnectionState leased = fixed;
    leased.dhcp = true;
    ConnectionState cableOut;
    ConnectionState checking = fixed;
    checking.addresses = {At(0xC000020A, AddressCondition::Tentative)};

    const struct {
        const char* connection;
        std::optional<ConnectionState> state;
        const char* tip;
    } cases[] = {
        {"", fixed, "IP Tarnelo"},
        {"이더넷", fixed, "IP Tarnelo\n이더넷: 192.0.2.10"},
        {"이더넷", leased, "IP Tarnelo\n이더넷: 192.0.2.10 (DHCP)"},
        {"이더넷", cableOut, "IP Tarnelo\n이더넷: 연결 안 됨"},
        {"이더넷", checking, "IP Tarnelo\n이더넷: 주소 없음"},
        {"이더넷", std::nullopt, "IP Tarnelo\n이더넷: 상태를 알 수 없음"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrayTipText(c.connection, c.state), c.tip);
    }
}

} // namespace
} // namespace tarnelo
