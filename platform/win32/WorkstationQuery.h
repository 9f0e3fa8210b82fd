#pragma once

#include "platform/Workstation.h"

namespace tarnelo::win32 {

// NetWkstaGetInfo at level 100.
class WorkstationQuery final : public IWorkstationQuery {
public:
    std::optional<WorkstationInfo> GetInfo(const std::string& serverName) override;
};

} // namespace tarnelo::win32
