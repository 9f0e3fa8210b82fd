// The window's modal boxes: the input box of the first tab and the message boxes, owned by the window.

#include "app/frame/WindowDialogs.h"

#include "app/frame/Application.h"
#include "app/res/resource.h"
#include "platform/win32/Utf16.h"
#include "platform/win32/WindowText.h"

#include <algorithm>
#include <stdexcept>

namespace tarnelo {

namespace {

// The input box (IDD_INPUTBOX): a caption, a prompt, an edit box and "확인" / "취소"; Enter is OK, Esc is Cancel.
struct InputBoxState {
    std::wstring caption;
    std::wstring prompt;
    std::wstring text;
    std::size_t maxLength = 0;
};

INT_PTR CALLBACK InputBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    switch (message) {
    case WM_INITDIALOG: {
        auto* state = reinterpret_cast<InputBoxState*>(lParam);
        ::SetWindowLongPtrW(box, DWLP_USER, lParam);
        ::SetWindowTextW(box, state->caption.c_str());
        ::SetDlgItemTextW(box, IDC_INPUT_PROMPT, state->prompt.c_str());
        const HWND edit = ::GetDlgItem(box, IDC_INPUT_EDIT);
        const auto limit = std::min<std::size_t>(state->maxLength, 0x7FFFFFFE);
        ::SendMessageW(edit, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
        ::SetWindowTextW(edit, state->text.c_str());
        return TRUE; // the edit box, first in the tab order, takes the focus with its text selected
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            auto* state = reinterpret_cast<InputBoxState*>(::GetWindowLongPtrW(box, DWLP_USER));
            const HWND edit = ::GetDlgItem(box, IDC_INPUT_EDIT);
            state->text = win32::WindowText(edit);
            ::EndDialog(box, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(box, IDCANCEL);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return FALSE;
}

} // namespace

std::string WindowDialogs::InputBox(const std::string& caption, const std::string& prompt,
                                    const std::string& defaultText, std::size_t maxLength) {
    InputBoxState state{win32::Widen(caption), win32::Widen(prompt), win32::Widen(defaultText), maxLength};
    const INT_PTR result = ::DialogBoxParamW(instance_, MAKEINTRESOURCEW(IDD_INPUTBOX), owner_, InputBoxProc,
                                             reinterpret_cast<LPARAM>(&state));
    if (result == -1) {
        throw std::runtime_error("입력 상자를 표시할 수 없습니다.");
    }
    return result == IDOK ? win32::Narrow(state.text) : defaultText;
}

void WindowDialogs::ShowMessage(const std::string& text) {
    ::MessageBoxW(owner_, win32::Widen(text).c_str(), kApplicationTitle, MB_OK);
}

void WindowDialogs::ShowError(const std::string& text) {
    ::MessageBoxW(owner_, win32::Widen(text).c_str(), kApplicationTitle, MB_OK | MB_ICONERROR);
}

} // namespace tarnelo
