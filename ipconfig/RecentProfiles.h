#pragma once

// The profiles used last, most recent first, for the notification area's menu.

#include <cstddef>
#include <string>
#include <vector>

namespace tarnelo {

// As many as the menu shows at its first level beside its other items.
constexpr std::size_t kRecentProfilesKept = 8;

// The list with `name` put first: an earlier entry of the same name (case-blind) goes, and so does what falls past
// `kept`.
std::vector<std::string> WithRecentProfile(const std::vector<std::string>& recent, const std::string& name,
                                           std::size_t kept = kRecentProfilesKept);

// The recent names to show: those that still name a profile, spelled as the profile list spells them, each once,
// most recent first. A deleted profile drops out here; the stored list keeps it until it falls off.
std::vector<std::string> ShownRecentProfiles(const std::vector<std::string>& recent,
                                             const std::vector<std::string>& profiles);

} // namespace tarnelo
