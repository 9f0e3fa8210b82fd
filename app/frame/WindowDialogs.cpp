// The window's modal boxes: the input box of the first tab and the message boxes, owned by the window.

#include "app/frame/WindowDialogs.h"

#include "app/res/resource.h"
#include "app/shared/Application.h"
#include "controls/framework/BaseWindow.h"
#include "platform/win32/SystemError.h"
#include "platform/win32/Utf16.h"
#include "platform/win32/WindowText.h"
#include "text/Messages.h"

#include <algorithm>
#include <utility>

namespace tarnelo {

namespace {

// The input box (IDD_INPUTBOX): a caption, a prompt, an edit box and "확인" / "취소"; Enter is OK, Esc is Cancel.
class InputBoxWindow final : public BaseWindow {
public:
    InputBoxWindow(std::wstring caption, std::wstring prompt, std::wstring text, std::size_t maxLength)
        : caption_(std::move(caption)), prompt_(std::move(prompt)), text_(std::move(text)), maxLength_(maxLength) {}

    // IDOK with the text typed, IDCANCEL, or -1 when the box could not be shown.
    INT_PTR Run(HINSTANCE instance, HWND owner) { return RunModal(instance, MAKEINTRESOURCEW(IDD_INPUTBOX), owner); }
    const std::wstring& Text() const noexcept { return text_; }

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_INITDIALOG: {
            ::SetWindowTextW(Handle(), caption_.c_str());
            ::SetDlgItemTextW(Handle(), IDC_INPUT_PROMPT, prompt_.c_str());
            const HWND edit = ::GetDlgItem(Handle(), IDC_INPUT_EDIT);
            const auto limit = std::min<std::size_t>(maxLength_, 0x7FFFFFFE);
            ::SendMessageW(edit, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
            ::SetWindowTextW(edit, text_.c_str());
            return TRUE; // the edit box, first in the tab order, takes the focus with its text selected
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                text_ = win32::WindowText(::GetDlgItem(Handle(), IDC_INPUT_EDIT));
                ::EndDialog(Handle(), IDOK);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                ::EndDialog(Handle(), IDCANCEL);
                return TRUE;
            }
            break;
        default:
            break;
        }
        return DefaultHandling(message, wParam, lParam);
    }

    std::wstring caption_;
    std::wstring prompt_;
    std::wstring text_;
    std::size_t maxLength_;
};

} // namespace

std::string WindowDialogs::InputBox(const std::string& caption, const std::string& prompt,
                                    const std::string& defaultText, std::size_t maxLength) {
    InputBoxWindow box(win32::Widen(caption), win32::Widen(prompt), win32::Widen(defaultText), maxLength);
    const INT_PTR result = box.Run(instance_, owner_);
    if (result == -1) {
        win32::ThrowSystemError("입력 상자를 표시할 수 없습니다.", ::GetLastError(), kTryAgainOrStartAgain);
    }
    return result == IDOK ? win32::Narrow(box.Text()) : defaultText;
}

void WindowDialogs::ShowMessage(const std::string& text) {
    ::MessageBoxW(owner_, win32::Widen(text).c_str(), kApplicationTitle, MB_OK);
}

// The user's own choice (rights not given), with the same icon as /apply shows it.
void WindowDialogs::ShowInformation(const std::string& text) {
    ::MessageBoxW(owner_, win32::Widen(text).c_str(), kApplicationTitle, MB_OK | MB_ICONINFORMATION);
}

void WindowDialogs::ShowError(const std::string& text) {
    ::MessageBoxW(owner_, win32::Widen(text).c_str(), kApplicationTitle, MB_OK | MB_ICONERROR);
}

void ShowFailure(HWND owner, HINSTANCE instance, std::exception_ptr error) noexcept {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        try {
            WindowDialogs(owner, instance).ShowError(UserMessageOf(e));
            return;
        } catch (...) {
        }
    } catch (...) {
    }
    ::MessageBoxW(owner,
                  L"알 수 없는 오류가 발생했습니다.\n\n다시 시도하십시오. 같은 오류가 계속되면 IP Tarnelo를 다시 "
                  L"시작하십시오.",
                  kApplicationTitle, MB_OK | MB_ICONERROR);
}

} // namespace tarnelo
