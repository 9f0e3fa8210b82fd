#pragma once

// What the profile file's bytes say about whether the program may write it.

#include <string>
#include <string_view>

namespace tarnelo {

// The system's profile functions read a file in UTF-16 LE (with its byte-order mark) or in the ANSI code page.
// UTF-8 they take for ANSI: Korean names come out garbled, and a write stores the file back through the code page,
// which damages what it cannot hold. Such a file is only read, never written.
enum class ProfileFileFormat { Usable, Utf8 };

// UTF-8 when the bytes start with its byte-order mark, or are valid UTF-8 with at least one byte above 0x7F.
ProfileFileFormat FormatOfProfileFile(std::string_view bytes);

// What to tell the user about a UTF-8 profile file, at first show and at every refused write.
std::string Utf8ProfileFileMessage(const std::string& path);

} // namespace tarnelo
