#pragma once

#include "platform/Adapters.h"

namespace tarnelo::win32 {

// IAdapters over GetAdaptersAddresses, which iphlpapi.dll offers; the library is loaded from the system folder when
// first asked for, as it is no KnownDLL.
class Adapters final : public IAdapters {
public:
    std::optional<std::vector<AdapterRecord>> Read() const override;
};

} // namespace tarnelo::win32
