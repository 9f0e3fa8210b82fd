// Saves one profile again and again, for the test that kills a save at random moments:
//   saveloop PATH FIRST COUNT EVENT [move]
// Saves generation FIRST to FIRST + COUNT - 1 of the profile "Profile 2500" into PATH (its address tells the
// generation: 10.1.<g / 256>.<g % 256>), after setting the named event EVENT once it is about to start. With "move"
// the replace goes by a rename over the old file, the way taken where ReplaceFileW cannot be used.
#include "ipconfig/ProfileStore.h"
#include "platform/win32/Handles.h"
#include "platform/win32/PrivateProfile.h"
#include "platform/win32/Utf16.h"

#include <windows.h>

#include <cwchar>
#include <exception>
#include <string>

namespace {

bool ReplaceNotSupported(const wchar_t*, const wchar_t*) {
    ::SetLastError(ERROR_NOT_SUPPORTED);
    return false;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    using namespace tarnelo;
    if (argc < 5) {
        return 3;
    }
    const std::string path = win32::Narrow(argv[1]);
    const long first = std::wcstol(argv[2], nullptr, 10);
    const long count = std::wcstol(argv[3], nullptr, 10);
    win32::SaveSteps steps = win32::SaveSteps::System();
    if (argc > 5 && std::wcscmp(argv[5], L"move") == 0) {
        steps.replace = &ReplaceNotSupported;
    }
    win32::PrivateProfile file(steps);
    ProfileStore store(file, path);
    const win32::unique_handle ready(::OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[4]));
    if (!ready || !::SetEvent(ready.get())) {
        return 4;
    }
    try {
        for (long g = first; g < first + count; ++g) {
            store.SaveProfile("Profile 2500",
                              Profile{false, "10.1." + std::to_string(g / 256) + "." + std::to_string(g % 256),
                                      "255.255.0.0", "10.1.0.1", "10.1.0.53", ""});
        }
    } catch (const std::exception&) {
        return 2;
    }
    return 0;
}
