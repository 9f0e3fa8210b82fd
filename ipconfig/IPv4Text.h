#pragma once

// IPv4 addresses between their dotted text and a number, and masks from prefix lengths.

#include "ipconfig/IPv4.h"
#include "platform/Adapters.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarnelo {

// "192.0.2.10" as 0xC000020A; nothing for text that ParseIPv4 refuses, so that a value compares with the state
// exactly as it would be applied.
std::optional<IPv4Number> ParseIPv4Number(std::string_view text);

std::string FormatIPv4(IPv4Number address);

// The mask of a prefix length of 0 to 32: 24 gives 255.255.255.0.
IPv4Number MaskOfPrefix(unsigned prefixLength);

// 169.254.0.0/16: an address the system gave itself when no DHCP server answered.
bool IsAutoconfigured(IPv4Number address);

} // namespace tarnelo
