#pragma once

// Where the user wants a file read from or written to: the system's file boxes, or a test's answers.

#include <optional>
#include <string>

namespace tarnelo {

class IFileChooser {
public:
    // A file of profiles to read (UTF-8 path); nothing when the user cancelled.
    virtual std::optional<std::string> ChooseFileToOpen() = 0;
    // Where to write profiles, the suggested name first; nothing when the user cancelled. The user has agreed to
    // replace a file that is there.
    virtual std::optional<std::string> ChooseFileToSave(const std::string& suggestedName) = 0;

protected:
    // Implementations are used through it, never owned or deleted through it: no virtual destructor.
    ~IFileChooser() = default;
};

} // namespace tarnelo
