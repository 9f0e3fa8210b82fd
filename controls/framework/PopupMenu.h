#pragma once

// A pop-up menu of plain items over the system's menu. Popup shows it at a screen point and returns when it has
// closed; the item picked, if any, then runs its handler.

#include "controls/framework/Component.h"
#include "platform/win32/Handles.h"
#include "text/Function.h"

#include <windows.h>

#include <string>
#include <vector>

namespace tarnelo {

class TPopupMenu : public TComponent {
public:
    TPopupMenu();
    ~TPopupMenu();

    void Add(const std::string& caption, Function<void()> onClick);
    HMENU Handle() const noexcept { return menu_.get(); }

    // Shows the menu with its top-left corner at the screen point, owned by the thread's active window, and
    // returns when it has closed.
    void Popup(int x, int y);

    // Called with the point just before the menu shows (a test closes the menu from here with a timer).
    Function<void(int x, int y)> OnPopup;

private:
    win32::unique_hmenu menu_;
    std::vector<Function<void()>> handlers_;
};

} // namespace tarnelo
