/*
 * Checks a profile name against the text rules that would keep it from reading back as its own
 * section name, and words each refusal for the user. The checks run in a fixed order, so a name
 * with several problems is reported by the first one found.
 */
#include "ipconfig/ProfileName.h"

#include "text/Utf8.h"

namespace tarnelo {

namespace {

char32_t FirstCodePoint(std::string_view text) {
    return utf8::DecodeAt(text, 0).value;
}

char32_t LastCodePoint(std::string_view text) {
    // This steps back from the last byte to the start of its code point, so a multi-byte last
    // character decodes whole. It is called only on a non-empty name, as size() - 1 needs.
    return utf8::DecodeAt(text, utf8::StartOfCodePointAt(text, text.size() - 1)).value;
}

// What the system's profile functions trim around section names: ASCII white space and Ctrl+Z. Other spaces
// (no-break, ideographic) are kept and read back as typed.
bool IsTrimmedBlank(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x1A;
}

} // namespace

std::optional<ProfileNameProblem> FindProfileNameProblem(std::string_view name) {
    if (name.find_first_of("\r\n") != std::string_view::npos) {
        return ProfileNameProblem::LineBreak;
    }
    if (name.find('\0') != std::string_view::npos) {
        return ProfileNameProblem::Nul;
    }
    if (name.find(']') != std::string_view::npos) {
        return ProfileNameProblem::ClosingBracket;
    }
    // Whole code points are tested, so a name ending in a no-break space passes.
    if (!name.empty() && (IsTrimmedBlank(FirstCodePoint(name)) || IsTrimmedBlank(LastCodePoint(name)))) {
        return ProfileNameProblem::SurroundingBlank;
    }
    return std::nullopt;
}

std::string ProfileNameMessage(ProfileNameProblem problem) {
    switch (problem) {
    case ProfileNameProblem::LineBreak:
    case ProfileNameProblem::Nul:
        return "프로파일 이름에 넣을 수 없는 문자(줄 바꿈 등)가 있습니다.";
    case ProfileNameProblem::ClosingBracket:
        return "프로파일 이름에는 ']' 문자를 넣을 수 없습니다.";
    case ProfileNameProblem::SurroundingBlank:
        return "프로파일 이름의 앞이나 뒤에는 공백을 둘 수 없습니다.";
    }
    // Reached only for a value outside the enumerators.
    return "프로파일 이름을 쓸 수 없습니다.";
}

std::string UnstorableNameMessage() {
    return "프로파일 이름에 프로파일 파일에 저장할 수 없는 문자(예: 이모지)가 있습니다.";
}

} // namespace tarnelo
