#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace tarnelo {

// Command codes of the NetBIOS interface that the group-name report uses.
inline constexpr std::uint8_t kNcbReset = 0x32;
inline constexpr std::uint8_t kNcbAddName = 0x30;
inline constexpr std::uint8_t kNcbAdapterStatus = 0x33;

// A 16-byte NetBIOS name field.
using NetBiosName = std::array<std::uint8_t, 16>;

// The fields of one network control block that the report sets; every other field is zero.
struct NetBiosCommand {
    std::uint8_t command = 0;
    std::uint8_t lana = 0;
    NetBiosName callname{};
    NetBiosName name{};
    std::span<std::uint8_t> buffer; // ncb_buffer and ncb_length; empty for commands without one
};

// The system's NetBIOS interface, one synchronous command at a time.
class INetBios {
public:
    // Runs the command and waits for it; returns its return code, 0 on success.
    virtual std::uint8_t Submit(const NetBiosCommand& command) = 0;

protected:
    // Implementations are used through it, never owned or deleted through it: no virtual destructor.
    ~INetBios() = default;
};

} // namespace tarnelo
