#pragma once

#include "controls/util/ZelWinUtils.h"
#include "platform/Process.h"

#include <windows.h>

#include <string>

namespace tarnelo::win32 {

// Runs console tools hidden: no window, no console of their own, output collected for the caller.
class ProcessRunner final : public IProcessRunner {
public:
    explicit ProcessRunner(DWORD timeout = kRunAndWaitTimeout) noexcept : timeout_(timeout) {}

    ProcessOutcome RunHidden(const std::string& commandLine) override;
    bool StartHidden(const std::string& commandLine) override;

private:
    DWORD timeout_;
};

} // namespace tarnelo::win32
