#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnelo {

class IRegistry;

// Where Windows keeps the network classes, below HKEY_LOCAL_MACHINE.
inline constexpr std::string_view kNetworkKey = R"(SYSTEM\CurrentControlSet\Control\Network)";

// One network connection: its display name and the name of its key below the class key, which is the GUID of the
// adapter behind it ("{4D36E972-...}"). The key name is what ties the connection to the system's adapter record.
struct Connection {
    std::string name;
    std::string key;

    bool operator==(const Connection&) const = default;
};

// The connections, walked as ReadConnectionNames walks them.
std::vector<Connection> ReadConnections(const IRegistry& registry, std::string_view baseKey = kNetworkKey);

// Where the connection that was selected stands in a list read again: the entry with its key and name, else the
// entry with its key (it was renamed); nothing when its key is gone, so that nothing is selected then.
std::optional<std::size_t> IndexOfConnection(const std::vector<Connection>& connections, const Connection& selected);

// The display names of the network connections: the "Name" value of "<base>\<class>\<connection>\Connection"
// for every class and connection key, in walk order, duplicates and empty names kept. Keys that do not open
// and values that are missing or not text are skipped.
std::vector<std::string> ReadConnectionNames(const IRegistry& registry, std::string_view baseKey = kNetworkKey);

} // namespace tarnelo
