#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarnelo {

class IRegistry;

// Where Windows keeps the network classes, below HKEY_LOCAL_MACHINE.
inline constexpr std::string_view kNetworkKey = R"(SYSTEM\CurrentControlSet\Control\Network)";

// The display names of the network connections: the "Name" value of "<base>\<class>\<connection>\Connection"
// for every class and connection key, in walk order, duplicates and empty names kept. Keys that do not open
// and values that are missing or not text are skipped.
std::vector<std::string> ReadConnectionNames(const IRegistry& registry, std::string_view baseKey = kNetworkKey);

} // namespace tarnelo
