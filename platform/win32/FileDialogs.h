#pragma once

#include "platform/FileChooser.h"

#include <windows.h>

namespace tarnelo::win32 {

// IFileChooser over the common file boxes (GetOpenFileNameW / GetSaveFileNameW), for profile files (*.ini).
// comdlg32 is loaded from the system folder when a box is first shown. Throws a Failure with the message
// for the user when a box cannot be shown.
class FileDialogs final : public IFileChooser {
public:
    explicit FileDialogs(HWND owner) noexcept : owner_(owner) {}

    std::optional<std::string> ChooseFileToOpen() override;
    std::optional<std::string> ChooseFileToSave(const std::string& suggestedName) override;

private:
    HWND owner_;
};

} // namespace tarnelo::win32
