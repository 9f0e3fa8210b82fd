#pragma once

// How the profiles of another file join the profile file: a new name is added, the same name with the same six
// values is skipped, the same name with other values is added under a free name "이름 (2)", "이름 (3)"... A profile
// already there is never overwritten.

#include "ipconfig/Profile.h"

#include <string>
#include <utility>
#include <vector>

namespace tarnelo {

struct NamedProfile {
    std::string name;
    Profile profile;

    bool operator==(const NamedProfile&) const = default;
};

struct ProfileMerge {
    std::vector<NamedProfile> added;                          // in the order of the other file, renamed ones too
    std::vector<std::string> skipped;                         // already there with the same values
    std::vector<std::pair<std::string, std::string>> renamed; // the name in the other file, the name it gets

    bool operator==(const ProfileMerge&) const = default;
};

// `existing` are the profile file's profiles, `incoming` the other file's, both in file order; names compare
// without regard to case. A free name is one that neither file holds, nor a profile added before it: so an incoming
// "집 (2)" keeps its name when "집" had to be renamed too.
ProfileMerge MergeProfiles(const std::vector<NamedProfile>& existing, const std::vector<NamedProfile>& incoming);

// The first of "<base> (n)", n = 2, 3..., that `taken` does not hold. A name that ends in " (n)" already counts on
// from there: "집 (2)" becomes "집 (3)", not "집 (2) (2)".
std::string FreeProfileName(const std::string& name, const std::vector<std::string>& taken);

} // namespace tarnelo
