#include "platform/win32/PrivateProfile.h"

#include "platform/win32/Utf16.h"

#include <windows.h>

#include <climits>

namespace tarnelo::win32 {

namespace {

// The profile functions cut what does not fit and say so only by how much they return: a value fills the buffer
// to size - 1, a list to size - 2. Grow until the result stands clear of that.
template <typename Read> std::wstring ReadWhole(Read read, DWORD cutMark) {
    constexpr std::size_t kLargest = std::size_t{1} << 26U;
    std::wstring buffer(4096, L'\0');
    for (;;) {
        const auto size = static_cast<DWORD>(buffer.size());
        const DWORD length = read(buffer.data(), size);
        if (length + cutMark != size || buffer.size() >= kLargest) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Splits a list of zero-terminated strings (the terminator of the list itself is not in `list`).
std::vector<std::string> SplitList(std::wstring_view list) {
    std::vector<std::string> items;
    while (!list.empty()) {
        const std::size_t end = list.find(L'\0');
        items.push_back(Narrow(list.substr(0, end)));
        if (end == std::wstring_view::npos) {
            break;
        }
        list.remove_prefix(end + 1);
    }
    return items;
}

} // namespace

std::vector<std::string> PrivateProfile::SectionNames(const std::string& path) const {
    const std::wstring file = Widen(path);
    return SplitList(ReadWhole(
        [&](wchar_t* buffer, DWORD size) { return ::GetPrivateProfileSectionNamesW(buffer, size, file.c_str()); }, 2));
}

std::string PrivateProfile::ReadString(const std::string& path, const std::string& section,
                                       const std::string& key) const {
    const std::wstring file = Widen(path);
    const std::wstring app = Widen(section);
    const std::wstring name = Widen(key);
    return Narrow(ReadWhole(
        [&](wchar_t* buffer, DWORD size) {
            return ::GetPrivateProfileStringW(app.c_str(), name.c_str(), L"", buffer, size, file.c_str());
        },
        1));
}

std::vector<std::string> PrivateProfile::SectionLines(const std::string& path, const std::string& section) const {
    const std::wstring file = Widen(path);
    const std::wstring app = Widen(section);
    return SplitList(
        ReadWhole([&](wchar_t* buffer,
                      DWORD size) { return ::GetPrivateProfileSectionW(app.c_str(), buffer, size, file.c_str()); },
                  2));
}

bool PrivateProfile::WriteSection(const std::string& path, const std::string& section,
                                  const std::vector<std::string>& lines) {
    std::wstring block;
    for (const std::string& line : lines) {
        block += Widen(line);
        block += L'\0';
    }
    block += L'\0';
    return ::WritePrivateProfileSectionW(Widen(section).c_str(), block.c_str(), Widen(path).c_str()) != FALSE;
}

bool PrivateProfile::EraseSection(const std::string& path, const std::string& section) {
    return ::WritePrivateProfileStringW(Widen(section).c_str(), nullptr, nullptr, Widen(path).c_str()) != FALSE;
}

bool PrivateProfile::CanStore(const std::string& text) const {
    const std::wstring wide = Widen(text);
    if (wide.empty()) {
        return true;
    }
    if (wide.size() > INT_MAX / 4) {
        return false;
    }
    const int length = static_cast<int>(wide.size());
    if (::GetACP() == CP_UTF8) {
        return true; // holds every character; the default-character test is not allowed there
    }
    BOOL usedDefault = FALSE;
    const int narrowLength =
        ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), length, nullptr, 0, nullptr, &usedDefault);
    if (narrowLength <= 0 || usedDefault) {
        return false;
    }
    // Convert there and back: only an exact round trip reads back as typed.
    std::string narrow(static_cast<std::size_t>(narrowLength), '\0');
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), length, narrow.data(), narrowLength, nullptr,
                          &usedDefault);
    const int backLength = ::MultiByteToWideChar(CP_ACP, 0, narrow.data(), narrowLength, nullptr, 0);
    std::wstring back(static_cast<std::size_t>(backLength), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, narrow.data(), narrowLength, back.data(), backLength);
    return !usedDefault && back == wide;
}

} // namespace tarnelo::win32
