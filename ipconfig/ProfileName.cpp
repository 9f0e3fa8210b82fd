#include "ipconfig/ProfileName.h"

#include <cstdint>

namespace tarnelo {

namespace {

// Decodes the code point that starts at `at` (the text comes from the window, so it is valid UTF-8;
// a stray byte counts as itself).
char32_t CodePointAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    std::size_t length = 1;
    char32_t value = lead;
    if (lead >= 0xF0) {
        length = 4;
        value = lead & 0x07U;
    } else if (lead >= 0xE0) {
        length = 3;
        value = lead & 0x0FU;
    } else if (lead >= 0xC0) {
        length = 2;
        value = lead & 0x1FU;
    }
    if (length == 1 || at + length > text.size()) {
        return lead;
    }
    for (std::size_t i = 1; i < length; ++i) {
        value = (value << 6U) | (byte(at + i) & 0x3FU);
    }
    return value;
}

char32_t LastCodePoint(std::string_view text) {
    std::size_t at = text.size() - 1;
    while (at > 0 && (static_cast<std::uint8_t>(text[at]) & 0xC0U) == 0x80U) {
        --at;
    }
    return CodePointAt(text, at);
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
    if (!name.empty() && (IsTrimmedBlank(CodePointAt(name, 0)) || IsTrimmedBlank(LastCodePoint(name)))) {
        return ProfileNameProblem::SurroundingBlank;
    }
    return std::nullopt;
}

std::string ProfileNameMessage(ProfileNameProblem problem) {
    switch (problem) {
    case ProfileNameProblem::LineBreak:
        return "프로파일 이름에는 줄 바꿈을 넣을 수 없습니다.";
    case ProfileNameProblem::Nul:
        return "프로파일 이름에는 NUL 문자를 넣을 수 없습니다.";
    case ProfileNameProblem::ClosingBracket:
        return "프로파일 이름에는 ']' 문자를 넣을 수 없습니다.";
    case ProfileNameProblem::SurroundingBlank:
        return "프로파일 이름의 앞이나 뒤에는 공백을 둘 수 없습니다.";
    }
    return "프로파일 이름을 쓸 수 없습니다.";
}

std::string UnstorableNameMessage() {
    return "프로파일 이름에 이 컴퓨터의 문자 집합으로 저장할 수 없는 문자가 있습니다.";
}

} // namespace tarnelo
