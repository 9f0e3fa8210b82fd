#pragma once

// Profiles carried to another computer: exported to a file of the profile file's own format and encoding, which
// both the program and a text editor open, and imported from such a file into the profile file.

#include "ipconfig/ProfileMerge.h"

#include <string>
#include <vector>

namespace tarnelo {

class IPrivateProfile;

// Writes the named profiles of the profile file (in the order given) into `target`, in place of any file there,
// through the same save as the profile file's, in the profile file's encoding (ANSI when it has none yet). Throws
// a Failure with the message for the user when the profile file cannot be read as it is, or the target
// cannot be written; the target is then as it was.
void ExportProfiles(IPrivateProfile& file, const std::string& profilePath, const std::vector<std::string>& names,
                    const std::string& target);

// Reads the profiles of `source` and merges them into the profile file (MergeProfiles) in one save. Throws
// a Failure with the message for the user, and changes nothing, when the source cannot be read, is in a
// format the program refuses (UTF-8), holds no profile or one that the profile file cannot hold as it stands, or
// when the profile file cannot be read or written.
ProfileMerge ImportProfiles(IPrivateProfile& file, const std::string& profilePath, const std::string& source);

// What an import did, for the user: how many profiles were added, skipped and renamed, and the new names.
std::string ImportSummary(const ProfileMerge& merge);

} // namespace tarnelo
