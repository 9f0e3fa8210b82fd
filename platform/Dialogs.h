#pragma once

#include <cstddef>
#include <string>

namespace tarnelo {

// The modal boxes the window shows on behalf of the commands. Text is UTF-8.
class IDialogs {
public:
    // Modal input box with OK and Cancel; the edit box takes at most maxLength characters.
    // Cancel gives the default text back, as OK on an untouched box would.
    virtual std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultText,
                                 std::size_t maxLength) = 0;

    // Modal message box with an OK button and the application title as caption.
    virtual void ShowMessage(const std::string& text) = 0;

    // As ShowMessage, with the error icon.
    virtual void ShowError(const std::string& text) = 0;

    // As ShowMessage, with the information icon: an outcome the user chose, such as rights not given, which /apply
    // shows with the same icon.
    virtual void ShowInformation(const std::string& text) { ShowMessage(text); }

protected:
    // Implementations are used through it, never owned or deleted through it: no virtual destructor.
    ~IDialogs() = default;
};

} // namespace tarnelo
