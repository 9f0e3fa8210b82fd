#pragma once

// The notification-area icon's menu: the profiles to apply to the last used connection (the recent ones first, the
// rest in a submenu), another connection to pick, import and export, start with Windows, open and exit. No level
// holds 20 items or more: a long list is split into submenus by range.

#include "platform/MenuItem.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnelo {

// Most items one level of the menu holds.
constexpr std::size_t kMaxMenuItemsPerLevel = 19;

struct TrayMenuInput {
    std::vector<std::string> profiles;    // the profile file's names, in file order
    std::vector<std::string> recent;      // the stored recent list, most recent first (names may be gone)
    std::optional<std::string> matching;  // the profile whose values the connection has now, if one does
    std::vector<std::string> connections; // in the order the window lists them
    std::optional<std::string> lastConnection;
    bool runsAtStartup = false;
};

// What a chosen item asks for. `index` is the position in TrayMenuInput::profiles or ::connections.
struct TrayCommand {
    enum class Kind { ApplyProfile, PickConnection, Import, Export, RunAtStartup, Open, Exit };
    Kind kind = Kind::Open;
    std::size_t index = 0;

    bool operator==(const TrayCommand&) const = default;
};

// Menu command ids stay below 0x10000, so that they fit where the system carries them in a word. Profiles and
// connections past what fits there are not listed.
std::uint32_t TrayCommandId(TrayCommand command);
std::optional<TrayCommand> TrayCommandOf(std::uint32_t id);

std::vector<MenuItem> BuildTrayMenu(const TrayMenuInput& input);

// Items cut into submenus of at most kMaxMenuItemsPerLevel, as few levels deep as it takes, each named by the
// first and last item in it ("가 – 다"). A list that fits stays as it is.
std::vector<MenuItem> SplitIntoLevels(std::vector<MenuItem> items);

} // namespace tarnelo
