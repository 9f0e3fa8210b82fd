// The first tab: what the profile commands see of the window, the boxes they ask with, and the handlers that
// hand each event to them.

#include "app/Application.h"
#include "app/TfrmIP.h"
#include "app/res/resource.h"
#include "ipconfig/ProfileCommands.h"
#include "ipconfig/ProfilePath.h"
#include "ipconfig/ProfileStore.h"
#include "platform/win32/Module.h"
#include "platform/win32/PrivateProfile.h"
#include "platform/win32/Registry.h"
#include "platform/win32/Utf16.h"
#include "platform/win32/WindowText.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace tarnelo {

namespace {

// Holds a control's drawing while it changes a lot at once, then draws it once.
class RedrawOff {
public:
    explicit RedrawOff(HWND control) noexcept : control_(control) { ::SendMessageW(control_, WM_SETREDRAW, FALSE, 0); }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;
    ~RedrawOff() {
        ::SendMessageW(control_, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(control_, nullptr, TRUE);
    }

private:
    HWND control_;
};

void SetListItems(HWND list, const std::vector<std::string>& names) {
    // All names converted at once, each ending in a zero: one conversion and one buffer for the whole list. A list
    // item ends at its first zero, so a name is taken up to there.
    std::string joined;
    for (const auto& name : names) {
        joined.append(name.c_str()).push_back('\0');
    }
    const std::wstring items = win32::Widen(joined);
    const RedrawOff quiet(list);
    ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
    // The drop-down's own list box holds the items, and the combo box only hands each item on to it: given to the
    // list box directly, thousands of names go in a third sooner. Should the combo box not name its list box, it
    // takes the items itself.
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof(parts);
    const bool direct = ::GetComboBoxInfo(list, &parts) != FALSE && parts.hwndList != nullptr;
    const HWND holder = direct ? parts.hwndList : list;
    // Room for every item at once, rather than growing item by item.
    ::SendMessageW(holder, direct ? LB_INITSTORAGE : CB_INITSTORAGE, names.size(), items.size() * sizeof(wchar_t));
    const UINT add = direct ? LB_ADDSTRING : CB_ADDSTRING;
    for (std::size_t at = 0; at < items.size(); at = items.find(L'\0', at) + 1) {
        if (::SendMessageW(holder, add, 0, reinterpret_cast<LPARAM>(items.c_str() + at)) < 0) {
            throw std::runtime_error("목록에 항목을 더 넣을 수 없습니다.");
        }
    }
}

std::string ListItem(HWND list, int index) {
    const LRESULT length = ::SendMessageW(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0) {
        return {};
    }
    std::wstring item(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied =
        ::SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item.data()));
    item.resize(copied < 0 ? 0 : static_cast<std::size_t>(copied));
    return win32::Narrow(item);
}

int ListIndex(HWND list) {
    return static_cast<int>(::SendMessageW(list, CB_GETCURSEL, 0, 0));
}
int ListCount(HWND list) {
    return static_cast<int>(::SendMessageW(list, CB_GETCOUNT, 0, 0));
}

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

// Builds the commands over the profile file next to the program, for one event.
template <typename Command>
auto RunProfileCommand(IProfileView& view, IDialogs& dialogs, std::optional<ProfileFileFormat> format,
                       Command command) {
    win32::PrivateProfile file;
    ProfileStore store(file, ProfilePathFor(win32::ExecutablePath()), format);
    ProfileCommands commands(view, store, dialogs);
    return command(commands);
}

} // namespace

// IProfileView

void TfrmIP::SetProfileItems(const std::vector<std::string>& names) {
    SetListItems(cbProfile, names);
}
int TfrmIP::ProfileCount() const {
    return ListCount(cbProfile);
}
std::string TfrmIP::ProfileItem(int index) const {
    return ListItem(cbProfile, index);
}
int TfrmIP::ProfileIndex() const {
    return ListIndex(cbProfile);
}
void TfrmIP::SetProfileIndex(int index) {
    ::SendMessageW(cbProfile, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// The list's own exact search (whole string, case-blind), started before the first item; each hit is checked
// once more, so that only a whole-string match counts whatever the list's comparison lets through.
int TfrmIP::FindProfile(const std::string& name) const {
    const std::wstring wanted = win32::Widen(name);
    const int count = ProfileCount();
    int from = -1;
    for (int tries = 0; tries < count; ++tries) {
        const auto found = static_cast<int>(::SendMessageW(cbProfile, CB_FINDSTRINGEXACT, static_cast<WPARAM>(from),
                                                           reinterpret_cast<LPARAM>(wanted.c_str())));
        if (found < 0 || found <= from) {
            return -1; // nothing, or the search wrapped round
        }
        const std::wstring item = win32::Widen(ProfileItem(found));
        if (::CompareStringOrdinal(item.c_str(), static_cast<int>(item.size()), wanted.c_str(),
                                   static_cast<int>(wanted.size()), TRUE) == CSTR_EQUAL) {
            return found;
        }
        from = found;
    }
    return -1;
}

bool TfrmIP::AutoChecked() const {
    return ::SendMessageW(chkAuto, BM_GETCHECK, 0, 0) == BST_CHECKED;
}
void TfrmIP::SetAutoChecked(bool checked) {
    ::SendMessageW(chkAuto, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

std::string TfrmIP::FieldText(AddressField field) const {
    const HWND fields[] = {txtIPAddress, txtSubnetMask, txtGateWay, txtPrimaryDNS, txtSecondaryDNS};
    return win32::GetControlText(fields[static_cast<int>(field)]);
}

void TfrmIP::SetFieldText(AddressField field, const std::string& text) {
    const HWND fields[] = {txtIPAddress, txtSubnetMask, txtGateWay, txtPrimaryDNS, txtSecondaryDNS};
    win32::SetControlText(fields[static_cast<int>(field)], text);
}

void TfrmIP::SetConnectionItems(const std::vector<std::string>& names) {
    SetListItems(cbDevice, names);
}
int TfrmIP::ConnectionCount() const {
    return ListCount(cbDevice);
}
void TfrmIP::SetConnectionIndex(int index) {
    ::SendMessageW(cbDevice, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

std::string TfrmIP::ConnectionText() const {
    const int index = ListIndex(cbDevice);
    return index < 0 ? std::string() : ListItem(cbDevice, index);
}

// IDialogs

std::string TfrmIP::InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultText,
                             std::size_t maxLength) {
    InputBoxState state{win32::Widen(caption), win32::Widen(prompt), win32::Widen(defaultText), maxLength};
    const INT_PTR result = ::DialogBoxParamW(instance_, MAKEINTRESOURCEW(IDD_INPUTBOX), Handle(), InputBoxProc,
                                             reinterpret_cast<LPARAM>(&state));
    if (result == -1) {
        throw std::runtime_error("입력 상자를 표시할 수 없습니다.");
    }
    return result == IDOK ? win32::Narrow(state.text) : defaultText;
}

void TfrmIP::ShowMessage(const std::string& text) {
    ::MessageBoxW(Handle(), win32::Widen(text).c_str(), kApplicationTitle, MB_OK);
}

void TfrmIP::ShowError(const std::string& text) {
    ::MessageBoxW(Handle(), win32::Widen(text).c_str(), kApplicationTitle, MB_OK | MB_ICONERROR);
}

// Handlers

void TfrmIP::FormShow() {
    profileFileFormat_ = RunProfileCommand(*this, *this, std::nullopt, [this](ProfileCommands& commands) {
        const win32::Registry registry;
        return commands.FirstShow(registry, [this] { return firstRead_.Get(); });
    });
}

void TfrmIP::cbProfileSelect() {
    RunProfileCommand(*this, *this, profileFileFormat_, [](ProfileCommands& commands) { commands.SelectProfile(); });
}

void TfrmIP::chkAutoClick() {
    RunProfileCommand(*this, *this, profileFileFormat_, [](ProfileCommands& commands) { commands.AutoClicked(); });
}

void TfrmIP::btnAddProfileClick() {
    RunProfileCommand(*this, *this, profileFileFormat_, [](ProfileCommands& commands) { commands.AddProfile(); });
}

void TfrmIP::btnDelProfileClick() {
    RunProfileCommand(*this, *this, profileFileFormat_, [](ProfileCommands& commands) { commands.DeleteProfile(); });
}

void TfrmIP::btnSaveProfileClick() {
    RunProfileCommand(*this, *this, profileFileFormat_, [](ProfileCommands& commands) { commands.SaveProfile(); });
}

} // namespace tarnelo
