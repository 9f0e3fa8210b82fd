#include "platform/win32/ProcessRunner.h"

#include "controls/util/ZelWinUtils.h"
#include "platform/win32/Utf16.h"

namespace tarnelo::win32 {

namespace {

RunOptions HiddenOptions() {
    RunOptions options;
    options.showMode = SW_HIDE;
    // No console window at all: a console host may show its window whatever the show mode asks.
    options.creationFlags = NORMAL_PRIORITY_CLASS | CREATE_NO_WINDOW;
    return options;
}

} // namespace

ProcessOutcome ProcessRunner::RunHidden(const std::string& commandLine) {
    RunOptions options = HiddenOptions();
    options.timeout = timeout_;
    options.captureOutput = true;
    return RunProcess(Widen(commandLine), options);
}

bool ProcessRunner::StartHidden(const std::string& commandLine) {
    RunOptions options = HiddenOptions();
    options.detach = true;
    const ProcessOutcome outcome = RunProcess(Widen(commandLine), options);
    return outcome.kind == ProcessOutcome::Kind::StillRunning;
}

} // namespace tarnelo::win32
