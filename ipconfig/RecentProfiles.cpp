/*
 * Keeps the list of recently used profile names. WithRecentProfile puts a name first and drops
 * empty entries and later repeats under SameProfileName, keeping at most kept names.
 * ShownRecentProfiles keeps only the entries that match a listed profile.
 */
#include "ipconfig/RecentProfiles.h"

#include "ipconfig/SameProfileName.h"

#include <algorithm>

namespace tarnelo {

namespace {

bool Holds(const std::vector<std::string>& names, const std::string& name) {
    return std::ranges::any_of(names, [&](const std::string& n) { return SameProfileName(n, name); });
}

} // namespace

std::vector<std::string> WithRecentProfile(const std::vector<std::string>& recent, const std::string& name,
                                           std::size_t kept) {
    std::vector<std::string> list;
    if (!name.empty()) {
        list.push_back(name);
    }
    for (const std::string& entry : recent) {
        if (list.size() >= kept) {
            break;
        }
        if (!entry.empty() && !Holds(list, entry)) {
            list.push_back(entry);
        }
    }
    // This trims the list when kept is 0 and the name alone was added.
    list.resize(std::min(list.size(), kept));
    return list;
}

std::vector<std::string> ShownRecentProfiles(const std::vector<std::string>& recent,
                                             const std::vector<std::string>& profiles) {
    std::vector<std::string> shown;
    for (const std::string& entry : recent) {
        const auto profile =
            std::ranges::find_if(profiles, [&](const std::string& p) { return SameProfileName(p, entry); });
        // The profile list's spelling is shown, and a profile matched by two entries is shown only
        // once.
        if (profile != profiles.end() && !Holds(shown, *profile)) {
            shown.push_back(*profile);
        }
    }
    return shown;
}

} // namespace tarnelo
