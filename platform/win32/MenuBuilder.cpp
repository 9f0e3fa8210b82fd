/*
 * Turns a tree of MenuItem into a pop-up menu: BuildPopupMenu appends each item in order, recurses
 * for submenus, and throws through Fail on the first failed system call. Fail reads GetLastError,
 * so nothing may run between the failing call and Fail.
 */
#include "platform/win32/MenuBuilder.h"

#include "platform/win32/SystemError.h"
#include "platform/win32/Utf16.h"

#include <windows.h>

#include <string>

namespace tarnelo::win32 {

namespace {

// Called right after the call that failed, whose code it reads.
[[noreturn]] void Fail() {
    ThrowSystemError("메뉴를 만들 수 없습니다.", ::GetLastError(), kStartAgain);
}

} // namespace

unique_hmenu BuildPopupMenu(const std::vector<MenuItem>& items) {
    unique_hmenu menu(::CreatePopupMenu());
    if (!menu) {
        Fail();
    }
    for (const MenuItem& item : items) {
        const std::wstring text = Widen(item.text);
        const UINT enabled = item.enabled ? MF_ENABLED : MF_GRAYED;
        switch (item.kind) {
        case MenuItem::Kind::Separator:
            if (!::AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr)) {
                Fail();
            }
            break;
        case MenuItem::Kind::Submenu: {
            // The submenu stays owned here until AppendMenuW succeeds, so a failed append still
            // destroys it as the exception unwinds.
            unique_hmenu submenu = BuildPopupMenu(item.items);
            if (!::AppendMenuW(menu.get(), MF_POPUP | MF_STRING | enabled, reinterpret_cast<UINT_PTR>(submenu.get()),
                               text.c_str())) {
                Fail();
            }
            submenu.release(); // destroyed with the menu now
            break;
        }
        case MenuItem::Kind::Command:
            // The command id is passed as the item's id, which is what choosing the item yields.
            if (!::AppendMenuW(menu.get(), MF_STRING | enabled | (item.checked ? MF_CHECKED : MF_UNCHECKED),
                               item.command, text.c_str())) {
                Fail();
            }
            break;
        }
    }
    return menu;
}

} // namespace tarnelo::win32
