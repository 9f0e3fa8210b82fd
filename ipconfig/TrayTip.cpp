#include "ipconfig/TrayTip.h"

#include "ipconfig/IPv4Text.h"

namespace tarnelo {

std::string TrayTipText(const std::string& lastConnection, const std::optional<ConnectionState>& state) {
    std::string tip = "IP Tarnelo";
    if (lastConnection.empty()) {
        return tip;
    }
    tip += "\n" + lastConnection + ": ";
    if (!state) {
        return tip + "상태를 알 수 없음";
    }
    if (!state->connected) {
        return tip + "연결 안 됨";
    }
    // The first address the system uses; one another machine holds, or one still being checked, is not it.
    for (const ConnectionState::Address& address : state->addresses) {
        if (address.condition == AddressCondition::Usable) {
            return tip + FormatIPv4(address.address) + (state->dhcp ? " (DHCP)" : "");
        }
    }
    return tip + "주소 없음";
}

} // namespace tarnelo
