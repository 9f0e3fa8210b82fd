#pragma once

#include "platform/Adapters.h"

#include <cstdint>

namespace tarnelo::win32 {

// IAdapters over GetAdaptersAddresses, which iphlpapi.dll offers; the library is loaded from the system folder when
// first asked for, as it is no KnownDLL.
class Adapters final : public IAdapters {
public:
    // The buffer's first size; the system says when it needs more, and the read tries again with that.
    explicit Adapters(std::uint32_t firstBufferSize = 16 * 1024) : firstBufferSize_(firstBufferSize) {}

    std::optional<std::vector<AdapterRecord>> Read() const override;

private:
    std::uint32_t firstBufferSize_;
};

} // namespace tarnelo::win32
