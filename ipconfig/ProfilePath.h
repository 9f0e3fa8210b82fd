#pragma once

#include <string>
#include <string_view>

namespace tarnelo {

// The profile file of an executable: its path with the file name's extension replaced by ".ini",
// or ".ini" appended when the file name has none. A "." in a folder name is no extension.
std::string ProfilePathFor(std::string_view executablePath);

} // namespace tarnelo
