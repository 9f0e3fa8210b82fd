#pragma once

// The notification-area icon's tip: the program's name, then the connection used last and its address now.

#include "ipconfig/ConnectionState.h"

#include <optional>
#include <string>

namespace tarnelo {

// "IP Tarnelo\n이더넷: 192.0.2.10". The state is the connection's own (nothing when it could not be had); without a
// last connection, only the program's name.
std::string TrayTipText(const std::string& lastConnection, const std::optional<ConnectionState>& state);

} // namespace tarnelo
