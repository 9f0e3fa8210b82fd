#pragma once

#include "platform/NetBios.h"

namespace tarnelo::win32 {

// The system's Netbios function, synchronous commands only.
class NetBios final : public INetBios {
public:
    std::uint8_t Submit(const NetBiosCommand& command) override;
};

} // namespace tarnelo::win32
