#pragma once

#include <windows.h>

namespace tarnelo {

// The hourglass for as long as a blocking handler runs; the old cursor comes back on every path.
class BusyCursor {
public:
    BusyCursor() noexcept : previous_(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT))) {}
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    ~BusyCursor() { ::SetCursor(previous_ != nullptr ? previous_ : ::LoadCursorW(nullptr, IDC_ARROW)); }

private:
    HCURSOR previous_;
};

} // namespace tarnelo
