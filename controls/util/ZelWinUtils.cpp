#include "controls/util/ZelWinUtils.h"

#include "platform/win32/Handles.h"
#include "platform/win32/ProcessRunner.h"
#include "platform/win32/Utf16.h"

#include <shlwapi.h>

namespace tarnelo {

DWORD RunAndWait(std::string_view commandLine, WORD showMode, DWORD timeout) {
    win32::RunOptions options;
    options.showMode = showMode;
    options.timeout = timeout;
    const ProcessOutcome outcome = win32::RunProcess(win32::Widen(commandLine), options);
    switch (outcome.kind) {
    case ProcessOutcome::Kind::Exited:
        return outcome.exitCode;
    case ProcessOutcome::Kind::StillRunning:
        return STILL_ACTIVE;
    case ProcessOutcome::Kind::NotStarted:
    case ProcessOutcome::Kind::TooLong:
        break;
    }
    return 0;
}

bool ComCtl6Available() {
    // The module this process's activation context resolves the name to: version 6 only under a manifest that
    // asks for it.
    HMODULE module = ::GetModuleHandleW(L"comctl32.dll");
    win32::unique_hmodule loaded;
    if (module == nullptr) {
        loaded.reset(::LoadLibraryExW(L"comctl32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
        module = loaded.get();
    }
    if (module == nullptr) {
        return false;
    }
    const auto getVersion =
        reinterpret_cast<DLLGETVERSIONPROC>(reinterpret_cast<void (*)()>(::GetProcAddress(module, "DllGetVersion")));
    if (getVersion == nullptr) {
        return false;
    }
    DLLVERSIONINFO version{};
    version.cbSize = sizeof version;
    if (FAILED(getVersion(&version))) {
        return false;
    }
    return version.dwMajorVersion >= 6;
}

} // namespace tarnelo
