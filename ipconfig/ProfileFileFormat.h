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

// The first half of the next step for a file in UTF-8; the caller says what follows.
inline constexpr std::string_view kSaveAsAnsiOrUtf16 =
    "메모장에서 이 파일을 열고 [다른 이름으로 저장]에서 인코딩을 ANSI 또는 UTF-16 LE(유니코드)로 골라 저장한 뒤";

// What to tell the user about a UTF-8 profile file, at first show and at every refused write.
std::string Utf8ProfileFileMessage(const std::string& path);

} // namespace tarnelo
