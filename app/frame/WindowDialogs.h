#pragma once

// The window's modal boxes, as the commands ask for them: an input box and message boxes with the application's
// title, each owned by the window.

#include "platform/Dialogs.h"

#include <windows.h>

#include <cstddef>
#include <exception>
#include <string>

namespace tarnelo {

class WindowDialogs final : public IDialogs {
public:
    WindowDialogs(HWND owner, HINSTANCE instance) noexcept : owner_(owner), instance_(instance) {}

    std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultText,
                         std::size_t maxLength) override;
    void ShowMessage(const std::string& text) override;
    void ShowInformation(const std::string& text) override;
    void ShowError(const std::string& text) override;

private:
    HWND owner_;
    HINSTANCE instance_;
};

// What a handler threw, in an error box owned by `owner`, in the user's words; the window goes on. Never throws: when
// even that box cannot be made, a plain one says that something failed.
void ShowFailure(HWND owner, HINSTANCE instance, std::exception_ptr error) noexcept;

} // namespace tarnelo
