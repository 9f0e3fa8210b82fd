#pragma once

#include "platform/AnsiCodePage.h"
#include "platform/NetBios.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tarnelo {

// The adapter status buffer: the 60-byte ADAPTER_STATUS record and room for 255 NAME_BUFFER records of 18 bytes.
inline constexpr std::size_t kAdapterStatusHeader = 60;
inline constexpr std::size_t kNameRecordSize = 18;
inline constexpr std::size_t kAdapterStatusSize = kAdapterStatusHeader + 255 * kNameRecordSize;

// The name field for a host: 16 spaces, over which the upper-cased host name in the ANSI code page is written
// from the first byte, followed by one zero byte. A name that does not fit is cut to its first 15 bytes, never
// inside a character.
NetBiosName MakeNameArea(const std::string& host, IAnsiCodePage& ansi);

// The name of the first record in an adapter status that has the group bit (0x80) set: its bytes up to the first
// zero, padding kept, in the ANSI code page. Reads no further than the buffer, whatever its name count claims.
std::optional<std::string> FirstGroupName(std::span<const std::uint8_t> adapterStatus);

} // namespace tarnelo
