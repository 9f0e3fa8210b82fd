#pragma once

#include <windows.h>

namespace tarnelo {

// The hourglass for as long as a job of the window runs; the old cursor comes back when it ends, also when the job
// failed. While one is alive the window answers WM_SETCURSOR with the hourglass (see Active), so the cursor does not
// fall back to the arrow when the mouse moves over the window, which goes on answering meanwhile.
class BusyCursor {
public:
    BusyCursor() noexcept : previous_(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT))) { ++depth_; }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    ~BusyCursor() {
        --depth_;
        if (depth_ == 0) {
            ::SetCursor(previous_ != nullptr ? previous_ : ::LoadCursorW(nullptr, IDC_ARROW));
        }
    }

    // True while a job of a window of this thread runs.
    static bool Active() noexcept { return depth_ > 0; }

private:
    HCURSOR previous_;
    static inline thread_local int depth_ = 0;
};

} // namespace tarnelo
