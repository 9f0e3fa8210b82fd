/*
 * Decides from the profile file's raw bytes whether it is UTF-8, and words the message shown for
 * such a file.
 */
#include "ipconfig/ProfileFileFormat.h"

#include "text/Utf8.h"

#include <algorithm>

namespace tarnelo {

ProfileFileFormat FormatOfProfileFile(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        return ProfileFileFormat::Utf8;
    }
    const bool allAscii = std::ranges::all_of(bytes, [](char c) { return (c & 0x80) == 0; });
    // ASCII-only bytes are also valid UTF-8 but read the same through the code page, so they stay
    // Usable.
    return !allAscii && utf8::IsValid(bytes) ? ProfileFileFormat::Utf8 : ProfileFileFormat::Usable;
}

std::string Utf8ProfileFileMessage(const std::string& path) {
    return "프로파일 파일이 UTF-8로 저장되어 있어 IP Tarnelo가 바르게 읽거나 저장할 수 없습니다.\n" + path + "\n\n" +
           std::string(kSaveAsAnsiOrUtf16) +
           " IP Tarnelo를 다시 시작하십시오. 그때까지 이 파일에는 아무것도 저장하지 "
           "않습니다.";
}

} // namespace tarnelo
