#include "platform/win32/PrivateProfile.h"

#include "platform/win32/Handles.h"
#include "platform/win32/SystemError.h"
#include "platform/win32/Utf16.h"
#include "text/StoredText.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <string_view>

namespace tarnelo::win32 {

namespace {

// The profile functions cut what does not fit and say so only by how much they return: a value fills the buffer
// to size - 1, a list to size - 2. Grow until the result stands clear of that; the result comes back as UTF-8. The
// buffer is left as allocated: the system writes what it returns, and most of one sized from the file is never
// touched, so costs nothing.
template <typename Read> std::string ReadWhole(Read read, DWORD cutMark, std::size_t firstSize = 4096) {
    constexpr std::size_t kLargest = std::size_t{1} << 26U;
    for (std::size_t size = std::clamp<std::size_t>(firstSize, 4096, kLargest);; size *= 2) {
        const auto buffer = std::make_unique_for_overwrite<wchar_t[]>(size);
        const DWORD length = read(buffer.get(), static_cast<DWORD>(size));
        if (length + cutMark != size || size >= kLargest) {
            return Narrow(std::wstring_view(buffer.get(), length));
        }
    }
}

// Splits a list of zero-terminated strings (the terminator of the list itself is not in `list`).
std::vector<std::string> SplitList(std::string_view list) {
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(std::count(list.begin(), list.end(), '\0')) + 1);
    while (!list.empty()) {
        const std::size_t end = list.find('\0');
        items.emplace_back(list.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        list.remove_prefix(end + 1);
    }
    return items;
}

// A list read from the file holds fewer characters than the file has bytes (each name stands there in brackets
// with a line end), so a buffer of that size takes it in one call; a file that cannot be looked at gets the
// smallest.
std::size_t ListSizeFor(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) || data.nFileSizeHigh != 0) {
        return 0;
    }
    return std::size_t{data.nFileSizeLow} + 2;
}

bool IsMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Why a file could not be opened, in the user's words.
std::string OpenProblem(DWORD error) {
    switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "다른 프로그램이 이 파일을 사용하고 있습니다. 그 프로그램을 닫은 뒤 다시 해 보세요.";
    case ERROR_ACCESS_DENIED:
        return "이 파일에 접근할 권한이 없습니다.";
    default:
        return "오류 " + std::to_string(error) + ": " + SystemErrorText(error);
    }
}

std::optional<std::string> ReadAll(HANDLE file) {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file, &size) || size.QuadPart > INT_MAX) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!bytes.empty() &&
        (!::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) || read != bytes.size())) {
        return std::nullopt;
    }
    return bytes;
}

bool WriteAt(HANDLE file, std::int64_t offset, std::string_view bytes) {
    LARGE_INTEGER at{};
    at.QuadPart = offset;
    DWORD written = 0;
    return ::SetFilePointerEx(file, at, nullptr, FILE_BEGIN) &&
           (bytes.empty() || (::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                              written == bytes.size()));
}

bool SetSize(HANDLE file, std::int64_t size) {
    LARGE_INTEGER at{};
    at.QuadPart = size;
    return ::SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && ::SetEndOfFile(file);
}

// A line of the file as UTF-8, and new text in the file's encoding.
std::string Decode(const StoredText& text, std::size_t line) {
    const std::string_view bytes = text.LineBytes(line);
    switch (text.TextEncoding()) {
    case StoredText::Encoding::Ansi:
        return Narrow(DecodeCodePage(bytes, CP_ACP));
    case StoredText::Encoding::Utf16LE:
    case StoredText::Encoding::Utf16BE: {
        const std::u16string units = StoredText::Units(bytes, text.TextEncoding() == StoredText::Encoding::Utf16BE);
        return Narrow(std::wstring(units.begin(), units.end()));
    }
    }
    return {};
}

std::string Encode(const StoredText& text, const std::string& utf8) {
    const std::wstring wide = Widen(utf8);
    if (text.TextEncoding() == StoredText::Encoding::Ansi) {
        return EncodeCodePage(wide, CP_ACP);
    }
    return StoredText::Bytes(std::u16string(wide.begin(), wide.end()),
                             text.TextEncoding() == StoredText::Encoding::Utf16BE);
}

// Opens the file for reading, alongside whoever else reads or writes it.
HANDLE OpenForReading(const std::wstring& path) {
    return ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

ProfileFileContent PrivateProfile::ReadFile(const std::string& path) const {
    const HANDLE opened = OpenForReading(Widen(path));
    if (opened == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (IsMissing(error)) {
            return {};
        }
        return {ProfileFileContent::State::Unreadable, {}, OpenProblem(error)};
    }
    const unique_handle file(opened);
    auto bytes = ReadAll(file.get());
    if (!bytes) {
        return {ProfileFileContent::State::Unreadable, {}, OpenProblem(::GetLastError())};
    }
    return {ProfileFileContent::State::Read, std::move(*bytes), {}};
}

std::optional<std::string> PrivateProfile::ReadProblem(const std::string& path) const {
    const HANDLE opened = OpenForReading(Widen(path));
    if (opened == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        return IsMissing(error) ? std::nullopt : std::optional(OpenProblem(error));
    }
    const unique_handle file(opened);
    return std::nullopt;
}

std::vector<std::string> PrivateProfile::SectionNames(const std::string& path) const {
    const std::wstring file = Widen(path);
    return SplitList(ReadWhole(
        [&](wchar_t* buffer, DWORD size) { return ::GetPrivateProfileSectionNamesW(buffer, size, file.c_str()); }, 2,
        ListSizeFor(file)));
}

std::string PrivateProfile::ReadString(const std::string& path, const std::string& section,
                                       const std::string& key) const {
    const std::wstring file = Widen(path);
    const std::wstring app = Widen(section);
    const std::wstring name = Widen(key);
    return ReadWhole(
        [&](wchar_t* buffer, DWORD size) {
            return ::GetPrivateProfileStringW(app.c_str(), name.c_str(), L"", buffer, size, file.c_str());
        },
        1);
}

bool PrivateProfile::RewriteLines(const std::string& path,
                                  const std::function<std::vector<LineEdit>(const std::vector<std::string>&)>& edit) {
    // Held without sharing from the read to the last byte written: nobody reads half a file or writes between.
    const std::wstring name = Widen(path);
    bool created = false;
    HANDLE opened = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_FILE_NOT_FOUND) {
        opened = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        created = opened != INVALID_HANDLE_VALUE;
    }
    if (opened == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool written = false;
    {
        const unique_handle file(opened);
        if (auto old = ReadAll(file.get())) {
            const StoredText text(*old);
            std::vector<std::string> lines;
            for (std::size_t line = 0; line < text.LineCount(); ++line) {
                lines.push_back(Decode(text, line));
            }
            const std::string bytes =
                text.Rewritten(edit(lines), [&](const std::string& utf8) { return Encode(text, utf8); });
            const auto oldSize = static_cast<std::int64_t>(old->size());
            const auto newSize = static_cast<std::int64_t>(bytes.size());
            // Room first (a full disk refuses here, before a byte has changed), then the text, then the end.
            if (newSize <= oldSize || SetSize(file.get(), newSize)) {
                written = WriteAt(file.get(), 0, bytes) && SetSize(file.get(), newSize);
                if (!written) {
                    WriteAt(file.get(), 0, *old);
                    SetSize(file.get(), oldSize);
                }
            }
        }
    }
    if (!written && created) {
        ::DeleteFileW(name.c_str());
    }
    if (written) {
        // Documented: drops a cached copy of the file, so that the next read sees what was written here.
        ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, name.c_str());
    }
    return written;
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
