/*
 * Converts between dotted text and a number with the first octet highest, and builds masks from
 * prefix lengths.
 */
#include "ipconfig/IPv4Text.h"

#include "text/Decimal.h"

namespace tarnelo {

std::optional<IPv4Number> ParseIPv4Number(std::string_view text) {
    const auto parsed = ParseIPv4(text);
    if (!parsed) {
        return std::nullopt;
    }
    IPv4Number address = 0;
    for (const std::uint8_t octet : parsed->octets) {
        address = (address << 8) | octet;
    }
    return address;
}

std::string FormatIPv4(IPv4Number address) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        if (shift != 24) {
            text += '.';
        }
        text += Decimal((address >> shift) & 0xFF);
    }
    return text;
}

IPv4Number MaskOfPrefix(unsigned prefixLength) {
    // A prefix of 0, and one of 32 or more, is given directly rather than shifted.
    return prefixLength == 0 ? 0 : prefixLength >= 32 ? 0xFFFFFFFF : ~((IPv4Number{1} << (32 - prefixLength)) - 1);
}

bool IsAutoconfigured(IPv4Number address) {
    return (address >> 16) == 0xA9FE;
}

} // namespace tarnelo
