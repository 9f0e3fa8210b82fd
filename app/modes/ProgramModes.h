#pragma once

// What the program does when its command line asks for something other than the window: apply a profile from a
// shortcut, show the usage, or serve as the elevated copy that runs netsh for a copy without rights.

#include "app/shared/Application.h"

#include <optional>

namespace tarnelo {

// Runs the mode the process's command line names and answers its exit code; nothing when the window is to open,
// and then `start` says how.
std::optional<int> RunWithoutWindow(WindowStart& start);

} // namespace tarnelo
