/*
 * Merges another file's profiles into the profile file's list without overwriting any.
 * MergeProfiles walks the incoming profiles in order against a growing list of present ones. taken
 * holds every name of both files and each new name, and FreeProfileName picks a number for a
 * clashing name that taken does not hold.
 */
#include "ipconfig/ProfileMerge.h"

#include "ipconfig/SameProfileName.h"
#include "text/Decimal.h"

#include <algorithm>
#include <cstdint>

namespace tarnelo {

namespace {

bool Holds(const std::vector<std::string>& names, std::string_view name) {
    return std::ranges::any_of(names, [&](const std::string& n) { return SameProfileName(n, name); });
}

// "<base> (n)" with n of at most nine digits and no leading zero: its base and n.
std::pair<std::string, std::uint64_t> SplitNumber(const std::string& name) {
    if (!name.ends_with(')')) {
        return {name, 1};
    }
    const std::size_t open = name.rfind(" (");
    if (open == std::string::npos) {
        return {name, 1};
    }
    // For "home (12)", open is 4 and the digits are the 9 - 4 - 3 = 2 characters from 6: "12".
    const std::string digits = name.substr(open + 2, name.size() - open - 3);
    // A name like "x (02)" keeps all its text as base and gets "x (02) (2)".
    if (digits.empty() || digits.size() > 9 || digits.front() == '0' ||
        !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
        return {name, 1};
    }
    std::uint64_t n = 0;
    for (const char digit : digits) {
        n = n * 10 + static_cast<std::uint64_t>(digit - '0');
    }
    return {name.substr(0, open), n};
}

} // namespace

std::string FreeProfileName(const std::string& name, const std::vector<std::string>& taken) {
    const auto [base, last] = SplitNumber(name);
    // A plain name counts as n = 1, so the search starts at 2; taken is finite, so the loop ends.
    for (std::uint64_t n = std::max<std::uint64_t>(last + 1, 2);; ++n) {
        std::string candidate = base + " (" + Decimal(n) + ")";
        if (!Holds(taken, candidate)) {
            return candidate;
        }
    }
}

ProfileMerge MergeProfiles(const std::vector<NamedProfile>& existing, const std::vector<NamedProfile>& incoming) {
    ProfileMerge merge;
    std::vector<NamedProfile> present = existing; // grows with what is added
    std::vector<std::string> taken;
    for (const auto& list : {existing, incoming}) {
        for (const NamedProfile& p : list) {
            taken.push_back(p.name);
        }
    }
    for (const NamedProfile& other : incoming) {
        const auto same =
            std::ranges::find_if(present, [&](const NamedProfile& p) { return SameProfileName(p.name, other.name); });
        if (same == present.end()) {
            merge.added.push_back(other);
            // A later incoming profile of the same name now meets this one: it is skipped if equal
            // and renamed if not.
            present.push_back(other);
            continue;
        }
        if (same->profile == other.profile) {
            merge.skipped.push_back(other.name);
            continue;
        }
        NamedProfile renamed{FreeProfileName(other.name, taken), other.profile};
        merge.renamed.emplace_back(other.name, renamed.name);
        // Reserving the new name keeps a later clash from getting it too.
        taken.push_back(renamed.name);
        present.push_back(renamed);
        merge.added.push_back(std::move(renamed));
    }
    return merge;
}

} // namespace tarnelo
