/*
 * Parses and prints IPv4 addresses as four octets and tests whether one is a contiguous subnet
 * mask.
 */
#include "ipconfig/IPv4.h"

#include "text/Decimal.h"

namespace tarnelo {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::string IPv4::Text() const {
    std::string text;
    for (std::size_t i = 0; i < octets.size(); ++i) {
        if (i > 0) {
            text += '.';
        }
        text += Decimal(octets[i]);
    }
    return text;
}

std::optional<IPv4> ParseIPv4(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    IPv4 address;
    for (std::size_t part = 0; part < address.octets.size(); ++part) {
        if (part > 0) {
            if (text.empty() || text.front() != '.') {
                return std::nullopt;
            }
            text.remove_prefix(1);
        }
        std::size_t digits = 0;
        unsigned value = 0;
        // Up to four digits are read so that a fourth is seen and refused below; the value stays
        // under 10000.
        while (digits < text.size() && digits < 4 && text[digits] >= '0' && text[digits] <= '9') {
            value = value * 10 + static_cast<unsigned>(text[digits] - '0');
            ++digits;
        }
        // "0" passes, "010" fails on its leading zero, "256" on its value and "0001" on its count
        // of digits.
        if (digits == 0 || digits > 3 || value > 255 || (digits > 1 && text.front() == '0')) {
            return std::nullopt;
        }
        address.octets[part] = static_cast<std::uint8_t>(value);
        text.remove_prefix(digits);
    }
    if (!text.empty()) {
        return std::nullopt;
    }
    return address;
}

bool IsContiguousMask(const IPv4& mask) {
    const std::uint32_t bits = (std::uint32_t{mask.octets[0]} << 24) | (std::uint32_t{mask.octets[1]} << 16) |
                               (std::uint32_t{mask.octets[2]} << 8) | mask.octets[3];
    // Ones from the top: the inverted mask plus one is a power of two (or zero, for 255.255.255.255).
    const std::uint32_t rest = ~bits;
    return (rest & (rest + 1)) == 0;
}

} // namespace tarnelo
