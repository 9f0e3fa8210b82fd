#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnelo {

// Why a profile name cannot be a section of the profile file as typed (it would not read back the same).
enum class ProfileNameProblem {
    LineBreak,       // CR or LF ends the section line
    Nul,             // ends the name in the system's calls
    ClosingBracket,  // "]" ends the section name
    SurroundingBlank // the system trims blanks around section names
};

// The text rules only; whether the system's code page holds the name is asked of the file (IPrivateProfile).
// The empty name is no problem here: the commands stop on it before asking.
std::optional<ProfileNameProblem> FindProfileNameProblem(std::string_view name);

// What is wrong with a refused name, one sentence for the user (Korean, UTF-8); the caller adds what to do.
std::string ProfileNameMessage(ProfileNameProblem problem);

// The same for a name with characters the profile file's code page cannot hold.
std::string UnstorableNameMessage();

} // namespace tarnelo
