#pragma once

// An IPv4 address as parsed from what the user typed. Command lines that run with administrator rights are built
// from these values only, never from the text they came from.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnelo {

struct IPv4 {
    std::array<std::uint8_t, 4> octets{};

    // Dotted decimal, without leading zeros.
    std::string Text() const;

    bool operator==(const IPv4&) const = default;
};

// Four decimal numbers of 0 to 255 joined by dots; blanks (spaces and tabs) around the whole are ignored, as a
// pasted address often carries one. A number with a leading zero ("010") is refused: some of the system's parsers
// read it as octal, so it would not mean what it shows.
std::optional<IPv4> ParseIPv4(std::string_view text);

// True for a subnet mask: ones from the top, then zeros (255.255.255.0, not 255.0.255.0).
bool IsContiguousMask(const IPv4& mask);

} // namespace tarnelo
