#pragma once

#include "platform/MenuItem.h"
#include "platform/win32/Handles.h"

#include <vector>

namespace tarnelo::win32 {

// The system's pop-up menu for the items, submenus included, owned by the menu it answers. Choosing an item gives
// its command (TrackPopupMenu with TPM_RETURNCMD, or WM_COMMAND). Throws a Failure when the system
// cannot make it.
unique_hmenu BuildPopupMenu(const std::vector<MenuItem>& items);

} // namespace tarnelo::win32
