#include "platform/win32/PrivateProfile.h"

#include "platform/win32/Handles.h"
#include "platform/win32/SystemError.h"
#include "platform/win32/Utf16.h"
#include "text/Function.h"
#include "text/StoredText.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstddef>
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
    items.reserve(static_cast<std::size_t>(std::ranges::count(list, '\0')) + 1);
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

// Why a file could not be read, in the user's words, with what to do: the sentences that follow the message's
// first one. `error` is the code of the call that failed, or 0 when that call sets none.
std::string OpenProblem(DWORD error) {
    switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "다른 프로그램이 이 파일을 사용하고 있습니다. 그 프로그램을 닫은 뒤 다시 시도하십시오.";
    case ERROR_ACCESS_DENIED:
        return "이 파일에 액세스할 권한이 없습니다. 파일의 [속성]에서 [보안] 설정을 확인한 뒤 다시 시도하십시오.";
    default:
        // The message's first sentence says what happened; here only the system's reason and the next step.
        return SystemErrorMessage("", error, kTryAgain);
    }
}

// On failure the last error says why, or is 0 when no call gave a reason.
std::optional<std::string> ReadAll(HANDLE file) {
    ::SetLastError(ERROR_SUCCESS);
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file, &size)) {
        return std::nullopt;
    }
    if (size.QuadPart > INT_MAX) {
        ::SetLastError(ERROR_FILE_TOO_LARGE);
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

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), DWORD{1} << 30U));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

bool Flush(HANDLE file) {
    return ::FlushFileBuffers(file) != FALSE;
}

// Without a backup name and with no flags: the replaced file's attributes, streams and security go over to the
// replacement, or the replace fails.
bool Replace(const wchar_t* replaced, const wchar_t* replacement) {
    return ::ReplaceFileW(replaced, replacement, nullptr, 0, nullptr, nullptr) != FALSE;
}

// A rename over the old file, flushed before it returns: where ReplaceFileW cannot be used.
bool MoveOver(const std::wstring& from, const std::wstring& to) {
    return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

// The file system or its driver knows no replace.
bool ReplaceNotSupported(DWORD error) {
    return error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED || error == ERROR_CALL_NOT_IMPLEMENTED;
}

// The folder of a file, ending in its separator.
std::wstring FolderOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".\\") : path.substr(0, slash + 1);
}

// "ipt" and one to four hexadecimal digits, ".tmp": the name of a save's new file, as it makes them and as the
// system's GetTempFileNameW made them before.
bool IsSaveFileName(std::wstring_view name) {
    const auto lower = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; };
    const auto starts = [&](std::wstring_view text, std::wstring_view with) {
        return text.size() >= with.size() &&
               std::equal(with.begin(), with.end(), text.begin(), [&](wchar_t a, wchar_t b) { return a == lower(b); });
    };
    if (!starts(name, L"ipt") || name.size() < 8 || name.size() > 11 ||
        !starts(name.substr(name.size() - 4), L".tmp")) {
        return false;
    }
    const std::wstring_view digits = name.substr(3, name.size() - 7);
    return std::ranges::all_of(
        digits, [&](wchar_t c) { return (c >= L'0' && c <= L'9') || (lower(c) >= L'a' && lower(c) <= L'f'); });
}

// Removes the files of saves that ended before their replace (killed, or the power went) from the folder: those
// that nobody holds. A save holds its new file from the moment it makes it; opening a file without sharing it
// succeeds only while no one else has it open, and the file goes when that handle closes.
std::size_t RemoveLeftovers(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    const unique_hfind search(
        ::FindFirstFileExW((folder + L"ipt*.tmp").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0));
    if (!search) {
        return 0;
    }
    std::size_t removed = 0;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || !IsSaveFileName(found.cFileName)) {
            continue;
        }
        const std::wstring path = folder + found.cFileName;
        if (unique_hfile(::CreateFileW(path.c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr))) {
            ++removed;
        }
    } while (::FindNextFileW(search.get(), &found));
    return removed;
}

// The new text's own file, beside the profile file so that the replace is a rename on one volume. Removed again
// on every path unless it became the profile file.
class NewFile {
public:
    NewFile() = default;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile() {
        file_.reset();
        if (!path_.empty()) {
            const DWORD error = ::GetLastError(); // the caller reports the failure, not the clean-up
            ::DeleteFileW(path_.c_str());
            ::SetLastError(error);
        }
    }

    // Makes a file of a name no other file has and holds it, unshared, from that moment: a sweep of another save
    // (RemoveLeftovers) leaves it alone. Fails in a folder where no new file can be made.
    bool Create(const std::wstring& folder) {
        const DWORD start = static_cast<DWORD>(::GetTickCount64()) ^ (::GetCurrentProcessId() << 4U);
        for (DWORD tried = 0; tried < 0x10000; ++tried) {
            const DWORD unique = (start + tried) & 0xFFFFU;
            // Four hex digits by hand: swprintf would bring the C library's whole wide printf into the program.
            std::wstring name = L"ipt0000.tmp";
            for (int digit = 0; digit < 4; ++digit) {
                name[6 - digit] = L"0123456789ABCDEF"[(unique >> (4 * digit)) & 0xFU];
            }
            const std::wstring path = folder + name;
            file_.reset(
                ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
            if (file_) {
                path_ = path;
                return true;
            }
            const DWORD error = ::GetLastError();
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
                return false;
            }
        }
        return false;
    }

    HANDLE Handle() const noexcept { return file_.get(); }
    const std::wstring& Path() const noexcept { return path_; }
    // The replace opens it itself, without sharing.
    void Close() noexcept { file_.reset(); }
    // It is the profile file now.
    void Keep() noexcept { path_.clear(); }

private:
    std::wstring path_;
    unique_hfile file_;
};

// Bytes of the file (a line, or its whole text) as UTF-8, and new text in the file's encoding.
std::string Decode(const StoredText& text, std::string_view bytes) {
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

// Puts the new text in the place of the file `name` (missing: there is none yet), which `held` holds against other
// writers until the last moment. The whole new text is on the disk before the old file goes: a crash up to the
// replace leaves the old file.
bool PlaceNewText(const std::wstring& name, const std::string& bytes, unique_hfile& held, bool missing,
                  const SaveSteps& steps) {
    NewFile replacement;
    if (!replacement.Create(FolderOf(name)) || !steps.write(replacement.Handle(), bytes) ||
        !steps.flush(replacement.Handle())) {
        return false;
    }
    replacement.Close();
    bool placed = false;
    if (missing) {
        // A file someone made meanwhile is not overwritten.
        placed = ::MoveFileExW(replacement.Path().c_str(), name.c_str(), MOVEFILE_WRITE_THROUGH) != FALSE;
    } else {
        placed = steps.replace(name.c_str(), replacement.Path().c_str());
        if (!placed) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT) {
                // The old file is gone already, the new one still under its own name: finish the move.
                placed = MoveOver(replacement.Path(), name);
            } else if (ReplaceNotSupported(error)) {
                held.reset(); // a rename over a file that is open fails
                placed = MoveOver(replacement.Path(), name);
            } else if (error == ERROR_UNABLE_TO_REMOVE_REPLACED && held) {
                // Both files are as they were. A system that will not replace a file which this save still holds
                // for writing gets it let go, at the last moment.
                held.reset();
                placed = steps.replace(name.c_str(), replacement.Path().c_str());
            }
        }
    }
    if (!placed) {
        return false;
    }
    replacement.Keep();
    held.reset();
    // Documented: drops a cached copy of the file, so that the next read sees what was written here.
    ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, name.c_str());
    return true;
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
        const DWORD error = ::GetLastError();
        return {ProfileFileContent::State::Unreadable, {}, OpenProblem(error)};
    }
    return {ProfileFileContent::State::Read, std::move(*bytes), {}};
}

// In one call, as the system's functions decode the file: a lead byte of the code page at a line's end takes the
// line end for its second byte there, and so it does here.
std::optional<std::string> PrivateProfile::DecodeText(const std::string& bytes) const {
    const StoredText text(bytes);
    if (text.TextEncoding() != StoredText::Encoding::Ansi &&
        !StoredText::SurrogatesPaired(
            StoredText::Units(text.TextBytes(), text.TextEncoding() == StoredText::Encoding::Utf16BE))) {
        return std::nullopt;
    }
    return Decode(text, text.TextBytes());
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

SaveSteps SaveSteps::System() {
    return {&WriteAll, &Flush, &Replace};
}

PrivateProfile::PrivateProfile() : PrivateProfile(SaveSteps::System()) {}

PrivateProfile::PrivateProfile(SaveSteps steps) : steps_(steps) {}

bool PrivateProfile::Written(bool written) {
    const DWORD error = ::GetLastError();
    writeFailure_ = {};
    if (!written) {
        switch (error) {
        case ERROR_SUCCESS:
            break;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            writeFailure_.reason = WriteFailure::Reason::InUse;
            break;
        case ERROR_ACCESS_DENIED:
            writeFailure_.reason = WriteFailure::Reason::Denied;
            break;
        default:
            writeFailure_ = {WriteFailure::Reason::System, SystemErrorText(error), error};
            break;
        }
    }
    return written;
}

WriteFailure PrivateProfile::LastWriteFailure() const {
    return writeFailure_;
}

bool PrivateProfile::RewriteLines(const std::string& path,
                                  const Function<std::vector<LineEdit>(const std::vector<std::string>&)>& edit) {
    return Written(Rewrite(path, edit));
}

bool PrivateProfile::Rewrite(const std::string& path,
                             const Function<std::vector<LineEdit>(const std::vector<std::string>&)>& edit) {
    // Held from the read to the replace. Others may read it meanwhile and the replace may delete it, but nobody may
    // write it: write access is asked for (nothing is written through it) and not shared, so that a second copy of
    // this program, which asks the same, is refused rather than saving over this save from what it read before.
    const std::wstring name = Widen(path);
    unique_hfile held(::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    const bool missing = !held && ::GetLastError() == ERROR_FILE_NOT_FOUND;
    if (!held && !missing) {
        return false;
    }
    // What earlier saves killed before their replace left beside the file goes first. No save of this file is
    // half-way now: each holds it as this one does.
    RemoveLeftovers(FolderOf(name));
    const std::optional<std::string> old = missing ? std::string() : ReadAll(held.get());
    if (!old) {
        return false;
    }
    const StoredText text(*old);
    std::vector<std::string> lines;
    for (std::size_t line = 0; line < text.LineCount(); ++line) {
        lines.push_back(Decode(text, text.LineBytes(line)));
    }
    const std::string bytes = text.Rewritten(edit(lines), [&](const std::string& utf8) { return Encode(text, utf8); });

    return PlaceNewText(name, bytes, held, missing, steps_);
}

bool PrivateProfile::WriteNewFile(const std::string& path, const std::vector<std::string>& lines,
                                  StoredText::Encoding encoding) {
    return Written(WriteNew(path, lines, encoding));
}

bool PrivateProfile::WriteNew(const std::string& path, const std::vector<std::string>& lines,
                              StoredText::Encoding encoding) {
    const std::wstring name = Widen(path);
    // Held as a save holds the profile file, so that two writers of one file cannot cross.
    unique_hfile held(::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    const bool missing = !held && ::GetLastError() == ERROR_FILE_NOT_FOUND;
    if (!held && !missing) {
        return false;
    }
    const StoredText empty(encoding == StoredText::Encoding::Utf16LE   ? "\xFF\xFE"
                           : encoding == StoredText::Encoding::Utf16BE ? "\xFE\xFF"
                                                                       : "");
    const std::vector<LineEdit> edits(lines.begin(), lines.end());
    const std::string bytes = empty.Rewritten(edits, [&](const std::string& utf8) { return Encode(empty, utf8); });
    return PlaceNewText(name, bytes, held, missing, steps_);
}

std::size_t RemoveLeftoverSaveFiles(const std::string& path) {
    const std::wstring name = Widen(path);
    // Held as a save holds it: no save of this file is half-way meanwhile.
    const unique_hfile held(::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!held && ::GetLastError() != ERROR_FILE_NOT_FOUND) {
        return 0;
    }
    return RemoveLeftovers(FolderOf(name));
}

bool PrivateProfile::EraseSection(const std::string& path, const std::string& section) {
    const std::wstring file = Widen(path);
    const std::wstring name = Widen(section);
    return Written(::WritePrivateProfileStringW(name.c_str(), nullptr, nullptr, file.c_str()) != FALSE);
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
