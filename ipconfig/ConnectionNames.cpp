#include "ipconfig/ConnectionNames.h"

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

std::vector<std::string> ReadConnectionNames(const IRegistry& registry, std::string_view baseKey) {
    const std::string base(baseKey);
    std::vector<std::string> names;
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
                names.push_back(std::move(name.text));
            }
        }
    }
    return names;
}

} // namespace tarnelo
