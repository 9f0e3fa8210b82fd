/*
 * Both boxes share one path: Choose looks up the box function and CommDlgExtendedError in comdlg32
 * through SystemFunction, fills an OPENFILENAMEW around a 32768-character buffer seeded with the
 * suggested name, and returns the chosen path as UTF-8; a failed box with a nonzero extended error
 * throws, a zero one is a cancel.
 */
#include "platform/win32/FileDialogs.h"

#include "platform/win32/SystemLibrary.h"
#include "platform/win32/Utf16.h"
#include "text/Failure.h"

#include <commdlg.h>

#include <string>

namespace tarnelo::win32 {

namespace {

// Each label and pattern ends in its own null, and the literal's closing null ends the list;
// filter index 1 selects the *.ini pair.
constexpr wchar_t kFilter[] = L"프로파일 파일 (*.ini)\0*.ini\0모든 파일 (*.*)\0*.*\0";

[[noreturn]] void CannotShow() {
    ThrowFailure("파일을 고르는 창을 열 수 없습니다.\n\n잠시 뒤에 다시 시도하십시오.");
}

using FileBox = BOOL WINAPI(LPOPENFILENAMEW);

// Shows the box; the chosen path, or nothing when the user cancelled.
std::optional<std::string> Choose(const char* function, HWND owner, DWORD flags, const std::wstring& suggested) {
    FileBox* const box = SystemFunction<FileBox>(L"comdlg32.dll", function);
    const auto error = SystemFunction<decltype(::CommDlgExtendedError)>(L"comdlg32.dll", "CommDlgExtendedError");
    if (box == nullptr || error == nullptr) {
        CannotShow();
    }
    std::wstring path(32768, L'\0'); // the longest path the system takes
    // The suggested name overwrites the start of the zeroed buffer, so the zeros after it
    // terminate it.
    path.replace(0, suggested.size(), suggested);
    OPENFILENAMEW chosen{};
    chosen.lStructSize = sizeof(chosen);
    chosen.hwndOwner = owner;
    chosen.lpstrFilter = kFilter;
    chosen.nFilterIndex = 1;
    chosen.lpstrFile = path.data();
    chosen.nMaxFile = static_cast<DWORD>(path.size());
    chosen.lpstrDefExt = L"ini";
    chosen.Flags = flags | OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
    if (!box(&chosen)) {
        if (error() != 0) {
            CannotShow();
        }
        return std::nullopt; // cancelled
    }
    // The system writes a null-terminated path; everything from the first null on is dropped.
    path.resize(path.find(L'\0'));
    return Narrow(path);
}

} // namespace

std::optional<std::string> FileDialogs::ChooseFileToOpen() {
    return Choose("GetOpenFileNameW", owner_, OFN_FILEMUSTEXIST, std::wstring());
}

std::optional<std::string> FileDialogs::ChooseFileToSave(const std::string& suggestedName) {
    return Choose("GetSaveFileNameW", owner_, OFN_OVERWRITEPROMPT, Widen(suggestedName));
}

} // namespace tarnelo::win32
