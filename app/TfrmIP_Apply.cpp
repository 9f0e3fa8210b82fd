#include "app/TfrmIP.h"

#include "app/BusyCursor.h"
#include "ipconfig/ProfileApplication.h"
#include "platform/win32/ProcessRunner.h"

namespace tarnelo {

// Blocks the window while netsh runs, up to 30 seconds a command.
void TfrmIP::btnApplyProfileClick() {
    BusyCursor busy;
    win32::ProcessRunner runner;
    ApplyProfile(*this, runner, *this);
}

} // namespace tarnelo
