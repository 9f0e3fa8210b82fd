#include "controls/framework/PopupMenu.h"

#include "platform/win32/Utf16.h"
#include "text/Function.h"

namespace tarnelo {

TPopupMenu::TPopupMenu() : menu_(::CreatePopupMenu()) {}

TPopupMenu::~TPopupMenu() {
    BeginDestruction();
}

void TPopupMenu::Add(const std::string& caption, Function<void()> onClick) {
    handlers_.push_back(std::move(onClick));
    const std::wstring text = win32::Widen(caption);
    // Item ids start at 1: the menu answers 0 when nothing was picked.
    ::AppendMenuW(menu_.get(), MF_STRING, handlers_.size(), text.c_str());
}

void TPopupMenu::Popup(int x, int y) {
    if (OnPopup) {
        OnPopup(x, y);
    }
    const HWND owner = ::GetActiveWindow();
    if (!menu_ || owner == nullptr) {
        return;
    }
    // The pick comes back as the result rather than as a command to the owner, which knows nothing of the menu.
    const auto picked = static_cast<std::size_t>(
        ::TrackPopupMenuEx(menu_.get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                           x, y, owner, nullptr));
    if (picked >= 1 && picked <= handlers_.size() && handlers_[picked - 1]) {
        handlers_[picked - 1]();
    }
}

} // namespace tarnelo
