#include "ipconfig/ConnectionNames.h"

#include "ipconfig/ConnectionState.h"
#include "platform/Registry.h"

#include <utility>

namespace tarnelo {

namespace {

// Opens the key, lists its subkeys and closes it again; a key that does not open has none.
std::vector<std::string> SubkeysOf(const IRegistry& registry, const std::string& path) {
    if (const auto key = registry.OpenKeyReadOnly(path)) {
        return key->SubkeyNames();
    }
    return {};
}

} // namespace

std::vector<Connection> ReadConnections(const IRegistry& registry, std::string_view baseKey) {
    const std::string base(baseKey);
    std::vector<Connection> connections;
    for (const std::string& className : SubkeysOf(registry, base)) {
        std::string classPath = base;
        classPath.append(1, '\\').append(className);
        for (const std::string& connection : SubkeysOf(registry, classPath)) {
            std::string connectionPath = classPath;
            connectionPath.append(1, '\\').append(connection).append("\\Connection");
            const auto key = registry.OpenKeyReadOnly(connectionPath);
            if (!key) {
                continue; // most class keys hold no connections
            }
            // A Name that is not text is someone else's data; it must not end the walk.
            RegistryText name = key->ReadText("Name");
            if (name.kind == RegistryText::Kind::Text) {
                connections.push_back({std::move(name.text), connection});
            }
        }
    }
    return connections;
}

std::vector<std::string> ReadConnectionNames(const IRegistry& registry, std::string_view baseKey) {
    std::vector<std::string> names;
    for (Connection& connection : ReadConnections(registry, baseKey)) {
        names.push_back(std::move(connection.name));
    }
    return names;
}

std::optional<std::size_t> IndexOfConnection(const std::vector<Connection>& connections, const Connection& selected) {
    std::optional<std::size_t> renamed;
    for (std::size_t i = 0; i < connections.size(); ++i) {
        if (SameAdapterName(connections[i].key, selected.key)) {
            if (connections[i].name == selected.name) {
                return i;
            }
            renamed = renamed.value_or(i);
        }
    }
    return renamed;
}

} // namespace tarnelo
