#include "platform/win32/PrivateProfile.h"

#include "platform/win32/Handles.h"
#include "platform/win32/SystemError.h"
#include "platform/win32/Utf16.h"

#include <windows.h>

#include <climits>
#include <optional>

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

// The file's text as the system's profile functions read it: UTF-16 after its byte-order mark, else the ANSI
// code page. Lines are cut at CR LF, LF or CR; each keeps its own bytes, so a rewrite can put back what it keeps.
class StoredText {
public:
    explicit StoredText(std::string bytes) : bytes_(std::move(bytes)) {
        if (bytes_.starts_with("\xFF\xFE")) {
            unit_ = 2;
            bom_ = 2;
        } else if (bytes_.starts_with("\xFE\xFF")) {
            unit_ = 2;
            bom_ = 2;
            bigEndian_ = true;
        }
        Split();
    }

    const std::vector<std::string>& Lines() const { return lines_; }

    // The file's bytes with these lines in place of its own.
    std::string Rewritten(const std::vector<LineEdit>& edits) const {
        std::string out = bytes_.substr(0, bom_);
        for (std::size_t i = 0; i < edits.size(); ++i) {
            const bool last = i + 1 == edits.size();
            if (const auto* kept = std::get_if<std::size_t>(&edits[i])) {
                const Line& line = stored_.at(*kept);
                out.append(bytes_, line.begin, line.end - line.begin);
                if (line.ending == line.end && !last) {
                    out += Encode(L"\r\n"); // the file's last line had no end
                }
            } else {
                out += Encode(Widen(std::get<std::string>(edits[i])) + L"\r\n");
            }
        }
        return out;
    }

private:
    struct Line {
        std::size_t begin = 0;
        std::size_t ending = 0; // where its line end starts
        std::size_t end = 0;    // after its line end
    };

    wchar_t UnitAt(std::size_t at) const {
        if (unit_ == 1) {
            return static_cast<unsigned char>(bytes_[at]);
        }
        const auto first = static_cast<unsigned char>(bytes_[at]);
        const auto second = static_cast<unsigned char>(bytes_[at + 1]);
        return static_cast<wchar_t>(bigEndian_ ? (first << 8U) | second : (second << 8U) | first);
    }

    void Split() {
        const std::size_t size = bytes_.size() - (bytes_.size() - bom_) % unit_;
        std::size_t begin = bom_;
        for (std::size_t at = bom_; at < size;) {
            const wchar_t c = UnitAt(at);
            if (c != L'\r' && c != L'\n') {
                at += unit_;
                continue;
            }
            const std::size_t ending = at;
            at += unit_;
            if (c == L'\r' && at < size && UnitAt(at) == L'\n') {
                at += unit_;
            }
            Add({begin, ending, at});
            begin = at;
        }
        if (begin < bytes_.size()) {
            Add({begin, bytes_.size(), bytes_.size()});
        }
    }

    void Add(const Line& line) {
        stored_.push_back(line);
        lines_.push_back(Narrow(Decode(std::string_view(bytes_).substr(line.begin, line.ending - line.begin))));
    }

    std::wstring Decode(std::string_view bytes) const {
        if (unit_ == 1) {
            return DecodeCodePage(bytes, CP_ACP);
        }
        std::wstring text;
        for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
            const auto first = static_cast<unsigned char>(bytes[at]);
            const auto second = static_cast<unsigned char>(bytes[at + 1]);
            text += static_cast<wchar_t>(bigEndian_ ? (first << 8U) | second : (second << 8U) | first);
        }
        return text;
    }

    std::string Encode(std::wstring_view text) const {
        if (unit_ == 1) {
            return EncodeCodePage(text, CP_ACP);
        }
        std::string bytes;
        for (const wchar_t c : text) {
            const auto high = static_cast<char>((c >> 8U) & 0xFF);
            const auto low = static_cast<char>(c & 0xFF);
            bytes += bigEndian_ ? high : low;
            bytes += bigEndian_ ? low : high;
        }
        return bytes;
    }

    std::string bytes_;
    std::size_t unit_ = 1;
    std::size_t bom_ = 0;
    bool bigEndian_ = false;
    std::vector<Line> stored_;
    std::vector<std::string> lines_;
};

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
            const std::string bytes = text.Rewritten(edit(text.Lines()));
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
