#pragma once

#include <string>

namespace tarnelo::win32 {

// The running executable's full path, as UTF-8, however long. Throws a Failure when the system fails.
std::string ExecutablePath();

} // namespace tarnelo::win32
