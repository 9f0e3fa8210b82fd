#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarnelo {

// What a workstation service tells about its machine (the level-100 record), texts as UTF-8.
struct WorkstationInfo {
    std::uint32_t platformId = 0;
    std::string computerName;
    std::string langroup; // domain or workgroup
    std::uint32_t versionMajor = 0;
    std::uint32_t versionMinor = 0;
};

// The LAN Manager workstation query of a machine.
class IWorkstationQuery {
public:
    // Asks the workstation service of the named server ("\\name\"); none when the query fails.
    virtual std::optional<WorkstationInfo> GetInfo(const std::string& serverName) = 0;

protected:
    // Implementations are used through it, never owned or deleted through it: no virtual destructor.
    ~IWorkstationQuery() = default;
};

} // namespace tarnelo
