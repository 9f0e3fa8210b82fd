#pragma once

#include "platform/Registry.h"

#include <memory>
#include <string>

namespace tarnelo::win32 {

// IRegistry over the Win32 registry functions; keys open with KEY_READ.
class Registry final : public IRegistry {
public:
    std::unique_ptr<IRegistryKey> OpenKeyReadOnly(const std::string& path) const override;
};

} // namespace tarnelo::win32
