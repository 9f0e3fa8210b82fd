#pragma once

// A profile's keys written into the lines of the profile file, read as the system reads them: "[name]" opens a
// section (first match, case-blind), "key=value" is a key, ";" starts a comment. Every other line stays where it
// stands, so comments and blank lines a user wrote survive a save.

#include "platform/PrivateProfile.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnelo {

// The file's lines with `keys` written into `section`: a key already there is replaced in its place (a repeat of
// it is dropped, the system reads only the first), a missing one follows the section's last non-blank line, and a
// missing section is added at the end.
std::vector<LineEdit> WriteKeysIntoLines(const std::vector<std::string>& lines, std::string_view section,
                                         const std::vector<std::pair<std::string, std::string>>& keys);

} // namespace tarnelo
