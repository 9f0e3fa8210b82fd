/*
 * Builds the notification-area menu as MenuItem data and maps its commands to numeric ids and
 * back. Fixed commands take ids from 1, connections from 0x100, and profiles from 0x1000 up to
 * 0xFFFF. TrayCommandId and TrayCommandOf undo each other only while an index stays inside its
 * range, which BuildTrayMenu keeps by capping both lists. Long lists go through SplitIntoLevels,
 * which nests them into submenus named by range.
 */
#include "ipconfig/TrayMenu.h"

#include "ipconfig/RecentProfiles.h"
#include "ipconfig/SameProfileName.h"

#include <algorithm>

namespace tarnelo {

namespace {

// Connection ids run from 0x100 to 0xFFF, room for 3840, and profile ids from 0x1000 to kLastId,
// room for 61440.
constexpr std::uint32_t kFirstConnection = 0x100;
constexpr std::uint32_t kFirstProfile = 0x1000;
constexpr std::uint32_t kLastId = 0xFFFF;

// The fixed commands, by kind, from 1.
constexpr TrayCommand::Kind kFixed[] = {TrayCommand::Kind::Import, TrayCommand::Kind::Export,
                                        TrayCommand::Kind::RunAtStartup, TrayCommand::Kind::Open,
                                        TrayCommand::Kind::Exit};

// A name as a menu shows it: "&" would mark an access key.
std::string MenuText(const std::string& name) {
    // Doubles each '&' so that it shows as itself: "R&D" becomes "R&&D".
    std::string text;
    for (const char c : name) {
        text += c;
        if (c == '&') {
            text += '&';
        }
    }
    return text;
}

// `checked` puts a check mark by the item; its id comes from TrayCommandId.
MenuItem Command(std::string text, TrayCommand command, bool checked = false) {
    MenuItem item;
    item.text = std::move(text);
    item.command = TrayCommandId(command);
    item.checked = checked;
    return item;
}

MenuItem Submenu(std::string text, std::vector<MenuItem> items) {
    MenuItem item;
    item.kind = MenuItem::Kind::Submenu;
    item.text = std::move(text);
    item.items = std::move(items);
    return item;
}

MenuItem Separator() {
    MenuItem item;
    item.kind = MenuItem::Kind::Separator;
    return item;
}

// A disabled line saying a list is empty. It keeps command 0 and cannot be chosen.
MenuItem Nothing(std::string text) {
    MenuItem item;
    item.text = std::move(text);
    item.enabled = false;
    return item;
}

// The text of the first command below an item, for a range's name.
const std::string& LeafText(const MenuItem& item) {
    // Follows first items down through nested submenus to a command's text; an empty submenu
    // answers with its own text.
    return item.kind == MenuItem::Kind::Submenu && !item.items.empty() ? LeafText(item.items.front()) : item.text;
}

const std::string& LastLeafText(const MenuItem& item) {
    return item.kind == MenuItem::Kind::Submenu && !item.items.empty() ? LastLeafText(item.items.back()) : item.text;
}

} // namespace

std::uint32_t TrayCommandId(TrayCommand command) {
    switch (command.kind) {
    case TrayCommand::Kind::ApplyProfile:
        return kFirstProfile + static_cast<std::uint32_t>(command.index);
    case TrayCommand::Kind::PickConnection:
        return kFirstConnection + static_cast<std::uint32_t>(command.index);
    default:
        break;
    }
    // Only the five fixed kinds reach here, and each is in kFixed, so Import is 1 and Exit is 5.
    const auto fixed = std::ranges::find(kFixed, command.kind);
    return static_cast<std::uint32_t>(fixed - std::begin(kFixed)) + 1;
}

std::optional<TrayCommand> TrayCommandOf(std::uint32_t id) {
    // Ranges are checked from the highest down; 0, 6 to 0xFF, and anything above 0xFFFF are no
    // command.
    if (id >= kFirstProfile && id <= kLastId) {
        return TrayCommand{TrayCommand::Kind::ApplyProfile, id - kFirstProfile};
    }
    if (id >= kFirstConnection && id < kFirstProfile) {
        return TrayCommand{TrayCommand::Kind::PickConnection, id - kFirstConnection};
    }
    if (id >= 1 && id <= std::size(kFixed)) {
        return TrayCommand{kFixed[id - 1], 0};
    }
    return std::nullopt;
}

std::vector<MenuItem> SplitIntoLevels(std::vector<MenuItem> items) {
    const std::size_t count = items.size();
    if (count <= kMaxMenuItemsPerLevel) {
        return items;
    }
    // The fewest groups of a size that the levels below can hold, then the items shared out evenly among them.
    std::size_t below = kMaxMenuItemsPerLevel;
    // Multiplies by 19 the size one group may hold, once per level, until the groups fit on one
    // level. For 400 items, 19 gives 22 groups, too many; 361 gives 2.
    while ((count + below - 1) / below > kMaxMenuItemsPerLevel) {
        below *= kMaxMenuItemsPerLevel;
    }
    const std::size_t groups = (count + below - 1) / below;
    std::vector<MenuItem> levels;
    std::size_t begin = 0;
    for (std::size_t group = 0; group < groups; ++group) {
        // Cuts at count*(group+1)/groups, so sizes differ by at most one. The 400 make two groups
        // of 200, each split again into 11 groups of 18 or 19. No group is empty, since count
        // exceeds groups.
        const std::size_t end = count * (group + 1) / groups;
        std::vector<MenuItem> part(std::make_move_iterator(items.begin() + static_cast<std::ptrdiff_t>(begin)),
                                   std::make_move_iterator(items.begin() + static_cast<std::ptrdiff_t>(end)));
        // Named by the text of its first and last command, with any '&' already doubled.
        std::string name = LeafText(part.front()) + " – " + LastLeafText(part.back());
        levels.push_back(Submenu(std::move(name), SplitIntoLevels(std::move(part))));
        begin = end;
    }
    return levels;
}

std::vector<MenuItem> BuildTrayMenu(const TrayMenuInput& input) {
    using Kind = TrayCommand::Kind;
    // Profiles past what the 0x1000 to 0xFFFF range can number are not listed.
    const std::size_t listed = std::min<std::size_t>(input.profiles.size(), kLastId - kFirstProfile + 1);
    const std::vector<std::string> profiles(input.profiles.begin(),
                                            input.profiles.begin() + static_cast<std::ptrdiff_t>(listed));
    const auto profileItem = [&](std::size_t index) {
        // Checked when the name matches, case-blind, the profile the connection now has.
        const bool matches = input.matching && SameProfileName(profiles[index], *input.matching);
        return Command(MenuText(profiles[index]), {Kind::ApplyProfile, index}, matches);
    };
    const auto indexOf = [&](const std::string& name) {
        // An exact search, since ShownRecentProfiles spells each name as the list does.
        return static_cast<std::size_t>(std::ranges::find(profiles, name) - profiles.begin());
    };

    std::vector<MenuItem> menu;
    // A short list shows whole at the first level, the recent ones first; a long one shows its recent ones there
    // and the rest in a submenu.
    const std::vector<std::string> recent = ShownRecentProfiles(input.recent, profiles);
    for (const std::string& name : recent) {
        menu.push_back(profileItem(indexOf(name)));
    }
    std::vector<MenuItem> rest;
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        // Every profile not shown as recent, in file order.
        if (std::ranges::find(recent, profiles[i]) == recent.end()) {
            rest.push_back(profileItem(i));
        }
    }
    // At most kRecentProfilesKept profiles all fit at the first level. With more, the rest go into
    // a submenu, named as the whole list when none is recent.
    if (profiles.size() <= kRecentProfilesKept) {
        std::move(rest.begin(), rest.end(), std::back_inserter(menu));
    } else {
        menu.push_back(Submenu(recent.empty() ? "프로파일" : "다른 프로파일", SplitIntoLevels(std::move(rest))));
    }
    // An empty list still shows a line saying so.
    if (profiles.empty()) {
        menu.push_back(Nothing("(프로파일 없음)"));
    }
    menu.push_back(Separator());

    std::vector<MenuItem> connections;
    // Capped so that connection ids stay below the profiles' range.
    const std::size_t connectionCount =
        std::min<std::size_t>(input.connections.size(), kFirstProfile - kFirstConnection);
    for (std::size_t i = 0; i < connectionCount; ++i) {
        // The last connection is checked by its exact name.
        const bool last = input.lastConnection && input.connections[i] == *input.lastConnection;
        connections.push_back(Command(MenuText(input.connections[i]), {Kind::PickConnection, i}, last));
    }
    // The connections submenu is never empty: a disabled line takes the list's place.
    if (connections.empty()) {
        connections.push_back(Nothing("(네트워크 연결 없음)"));
    }
    menu.push_back(Submenu("네트워크 연결", SplitIntoLevels(std::move(connections))));
    menu.push_back(Separator());
    menu.push_back(Command("가져오기…", {Kind::Import}));
    menu.push_back(Command("내보내기…", {Kind::Export}));
    menu.push_back(Separator());
    menu.push_back(Command("Windows 시작 시 실행", {Kind::RunAtStartup}, input.runsAtStartup));
    menu.push_back(Separator());
    menu.push_back(Command("열기", {Kind::Open}));
    menu.push_back(Command("종료", {Kind::Exit}));
    return menu;
}

} // namespace tarnelo
