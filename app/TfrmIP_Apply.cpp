#include "app/TfrmIP.h"

#include "app/BusyCursor.h"
#include "ipconfig/ProfileApplication.h"
#include "platform/win32/Elevation.h"
#include "platform/win32/ProcessRunner.h"

namespace tarnelo {

// Blocks the window while netsh runs, up to 30 seconds a command, here or in the elevated copy.
void TfrmIP::btnApplyProfileClick() {
    BusyCursor busy;
    win32::ProcessRunner runner;
    win32::Elevation elevation(Handle());
    ApplyProfile(*this, runner, elevation_ != nullptr ? *elevation_ : elevation, *this);
}

} // namespace tarnelo
