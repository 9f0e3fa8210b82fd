/*
 * Scans the installed keyboard layouts for input methods and picks the one whose description
 * equals the given name exactly. The thread then switches to that layout, or to the system's
 * default input language when none matched.
 */
#include "app/frame/InputMethod.h"

#include <windows.h>

#include <imm.h>

#include <array>
#include <cwchar>

namespace tarnelo {

void SelectInputMethod(const wchar_t* imeName) {
    // At most 64 layouts are seen, and any beyond them are ignored.
    std::array<HKL, 64> layouts{};
    const int count = ::GetKeyboardLayoutList(static_cast<int>(layouts.size()), layouts.data());
    bool anyIme = false;
    HKL named = nullptr;
    for (int i = 0; i < count; ++i) {
        if (!::ImmIsIME(layouts[i])) {
            continue;
        }
        anyIme = true;
        std::array<wchar_t, 256> description{};
        if (::ImmGetDescriptionW(layouts[i], description.data(), static_cast<UINT>(description.size())) > 0 &&
            std::wcscmp(description.data(), imeName) == 0) {
            // Should two descriptions match, the later layout wins.
            named = layouts[i];
        }
    }
    if (!anyIme) {
        return;
    }
    HKL defaultLayout = nullptr;
    if (!::SystemParametersInfoW(SPI_GETDEFAULTINPUTLANG, 0, &defaultLayout, 0) || defaultLayout == nullptr) {
        return;
    }
    const HKL wanted = named != nullptr ? named : defaultLayout;
    if (::GetKeyboardLayout(0) != wanted) {
        ::ActivateKeyboardLayout(wanted, 0);
    }
}

} // namespace tarnelo
