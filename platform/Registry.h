#pragma once

// Read-only access to the registry under HKEY_LOCAL_MACHINE, just what the connection walk needs.
// Keys can only be opened for reading: the program never writes there, and a user without write
// rights must still see the connections.

#include <memory>
#include <string>
#include <vector>

namespace tarnelo {

// A value read as text. Only string values (REG_SZ, REG_EXPAND_SZ unexpanded) count as text.
struct RegistryText {
    enum class Kind { Missing, Text, NotText };
    Kind kind = Kind::Missing;
    std::string text; // UTF-8, only for Kind::Text

    bool operator==(const RegistryText&) const = default;
};

// One open key; closed when destroyed.
class IRegistryKey {
public:
    virtual ~IRegistryKey() = default;

    // The names of the key's subkeys, in the registry's enumeration order.
    virtual std::vector<std::string> SubkeyNames() const = 0;

    virtual RegistryText ReadText(const std::string& valueName) const = 0;
};

class IRegistry {
public:
    // Opens an existing key by its full path below HKEY_LOCAL_MACHINE, for reading only, without creating it.
    // nullptr when it does not open (missing, access refused).
    virtual std::unique_ptr<IRegistryKey> OpenKeyReadOnly(const std::string& path) const = 0;

protected:
    // Implementations are used through it, never owned or deleted through it: no virtual destructor.
    ~IRegistry() = default;
};

} // namespace tarnelo
