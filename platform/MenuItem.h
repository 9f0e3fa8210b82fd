#pragma once

// A pop-up menu as data: what the portable code decides to show, and the window turns into the system's menu.

#include <cstdint>
#include <string>
#include <vector>

namespace tarnelo {

struct MenuItem {
    enum class Kind { Command, Submenu, Separator };
    Kind kind = Kind::Command;
    std::string text;          // UTF-8; "&" marks the access key, "&&" stands for itself
    std::uint32_t command = 0; // Command: what choosing it answers, never 0 (0 is "nothing chosen")
    bool checked = false;      // Command: shows a check mark
    bool enabled = true;
    std::vector<MenuItem> items; // Submenu

    bool operator==(const MenuItem&) const = default;
};

} // namespace tarnelo
