#pragma once

// What the user is told when a file the program writes was refused: why, as far as the system said, and what to
// do, for the message's sentences after its first one.

#include "platform/PrivateProfile.h"

#include <string>

namespace tarnelo {

enum class WrittenFile {
    ProfileFile, // beside the program: a protected folder means moving the program
    ChosenFile,  // a file the user chose: another folder or name will do
};

std::string WriteFailureText(const WriteFailure& failure, WrittenFile file);

} // namespace tarnelo
