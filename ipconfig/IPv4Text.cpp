#include "ipconfig/IPv4Text.h"

namespace tarnelo {

std::optional<IPv4Number> ParseIPv4(std::string_view text) {
    IPv4Number address = 0;
    std::size_t at = 0;
    for (int octet = 0; octet < 4; ++octet) {
        if (octet > 0) {
            if (at >= text.size() || text[at] != '.') {
                return std::nullopt;
            }
            ++at;
        }
        unsigned value = 0;
        std::size_t digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 3) {
            value = value * 10 + static_cast<unsigned>(text[at] - '0');
            ++at;
            ++digits;
        }
        if (digits == 0 || value > 255) {
            return std::nullopt;
        }
        address = (address << 8) | value;
    }
    if (at != text.size()) {
        return std::nullopt;
    }
    return address;
}

std::string FormatIPv4(IPv4Number address) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        if (shift != 24) {
            text += '.';
        }
        text += std::to_string((address >> shift) & 0xFF);
    }
    return text;
}

IPv4Number MaskOfPrefix(unsigned prefixLength) {
    return prefixLength == 0 ? 0 : prefixLength >= 32 ? 0xFFFFFFFF : ~((IPv4Number{1} << (32 - prefixLength)) - 1);
}

bool IsAutoconfigured(IPv4Number address) {
    return (address >> 16) == 0xA9FE;
}

} // namespace tarnelo
