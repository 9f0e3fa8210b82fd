// The first tab: what the profile commands see of the page, and the handlers that hand each event to them.

#include "app/profiles/ProfilePage.h"

#include "app/shared/ControlIds.h"
#include "ipconfig/ProfileCommands.h"
#include "ipconfig/ProfilePath.h"
#include "platform/win32/Module.h"
#include "platform/win32/PrivateProfile.h"
#include "platform/win32/Registry.h"
#include "platform/win32/Utf16.h"
#include "platform/win32/WindowText.h"
#include "text/Failure.h"

#include <windows.h>

#include <cstdint>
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
            ThrowFailure("목록에 항목을 더 넣을 수 없습니다.\n\nIP Tarnelo를 다시 시작하십시오.");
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

} // namespace

ProfilePage::ProfilePage() {
    // Where no thread can be started, first show reads the file itself.
    firstRead_.Start([] {
        const std::string path = ProfilePathFor(win32::ExecutablePath());
        // What saves cut short by a kill or a power cut left beside the profile file: off the window's thread.
        win32::RemoveLeftoverSaveFiles(path);
        win32::PrivateProfile file;
        const ProfileStore store(file, path);
        return store.ReadForFirstShow();
    });
}

bool ProfilePage::OnCommand(WORD id, WORD code, HWND) {
    if (id == idCbProfile && code == CBN_SELCHANGE) {
        cbProfileSelect();
        return true;
    }
    if (id == idCbDevice && code == CBN_SELCHANGE) {
        ShowConnectionStatus();
        return true;
    }
    // No notice tells of a connection added to the registry alone: the list is read again as it opens.
    if (id == idCbDevice && code == CBN_DROPDOWN) {
        ConnectionsChanged();
        return true;
    }
    // The image buttons call their handlers themselves (OnClick); the check box is a control of the system's.
    if (id == idChkAuto && code == BN_CLICKED) {
        chkAutoClick();
        return true;
    }
    return false;
}

void ProfilePage::JobsChanged() {
    EnableForJobs(context_.jobs->Running(kProfileJobs), {btnApplyProfile.Handle()}, focusBeforeJob_);
}

// IProfileView

void ProfilePage::SetProfileItems(const std::vector<std::string>& names) {
    SetListItems(cbProfile, names);
}
int ProfilePage::ProfileCount() const {
    return ListCount(cbProfile);
}
std::string ProfilePage::ProfileItem(int index) const {
    return ListItem(cbProfile, index);
}
int ProfilePage::ProfileIndex() const {
    return ListIndex(cbProfile);
}
void ProfilePage::SetProfileIndex(int index) {
    ::SendMessageW(cbProfile, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// The list's own exact search (whole string, case-blind), started before the first item; each hit is checked
// once more, so that only a whole-string match counts whatever the list's comparison lets through.
int ProfilePage::FindProfile(const std::string& name) const {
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

bool ProfilePage::AutoChecked() const {
    return ::SendMessageW(chkAuto, BM_GETCHECK, 0, 0) == BST_CHECKED;
}
void ProfilePage::SetAutoChecked(bool checked) {
    ::SendMessageW(chkAuto, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

std::string ProfilePage::FieldText(AddressField field) const {
    const HWND fields[] = {txtIPAddress, txtSubnetMask, txtGateWay, txtPrimaryDNS, txtSecondaryDNS};
    return win32::GetControlText(fields[static_cast<int>(field)]);
}

void ProfilePage::SetFieldText(AddressField field, const std::string& text) {
    const HWND fields[] = {txtIPAddress, txtSubnetMask, txtGateWay, txtPrimaryDNS, txtSecondaryDNS};
    win32::SetControlText(fields[static_cast<int>(field)], text);
}

void ProfilePage::SetConnectionItems(const std::vector<std::string>& names) {
    std::vector<Connection> connections;
    for (const std::string& name : names) {
        connections.push_back({name, {}}); // no key: no adapter state to show
    }
    SetConnections(connections);
}
void ProfilePage::SetConnections(const std::vector<Connection>& connections) {
    std::vector<std::string> names;
    for (const Connection& connection : connections) {
        names.push_back(connection.name);
    }
    connections_.clear(); // the list is empty while it fills; a failure leaves it so
    SetListItems(cbDevice, names);
    connections_ = connections;
}
int ProfilePage::ConnectionCount() const {
    return ListCount(cbDevice);
}
void ProfilePage::SetConnectionIndex(int index) {
    ::SendMessageW(cbDevice, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

std::string ProfilePage::ConnectionText() const {
    const int index = ListIndex(cbDevice);
    return index < 0 ? std::string() : ListItem(cbDevice, index);
}

// Handlers

template <typename Command> auto ProfilePage::RunProfileCommand(Command command) {
    win32::PrivateProfile file;
    ProfileStore store(file, ProfilePathFor(win32::ExecutablePath()), profileFileFormat_);
    ProfileCommands commands(*this, store, *context_.dialogs);
    return command(commands);
}

void ProfilePage::FormShow() {
    profileFileFormat_ = std::nullopt;
    profileFileFormat_ = RunProfileCommand([this](ProfileCommands& commands) {
        const win32::Registry registry;
        return commands.FirstShow(registry, [this] { return firstRead_.Get(); });
    });
}

void ProfilePage::RefillProfiles() {
    const int selected = ProfileIndex();
    const std::string name = selected >= 0 ? ProfileItem(selected) : std::string();
    win32::PrivateProfile file;
    const ProfileStore store(file, ProfilePathFor(win32::ExecutablePath()), profileFileFormat_);
    SetProfileItems(store.ReadProfileNames());
    if (!name.empty()) {
        SetProfileIndex(FindProfile(name));
    }
    ProfilesChanged(); // an imported profile may be the one the connection equals
}

void ProfilePage::cbProfileSelect() {
    RunProfileCommand([](ProfileCommands& commands) { commands.SelectProfile(); });
}

void ProfilePage::chkAutoClick() {
    RunProfileCommand([](ProfileCommands& commands) { commands.AutoClicked(); });
}

void ProfilePage::btnAddProfileClick() {
    RunProfileCommand([](ProfileCommands& commands) { commands.AddProfile(); });
    ProfilesChanged();
}

void ProfilePage::btnDelProfileClick() {
    RunProfileCommand([](ProfileCommands& commands) { commands.DeleteProfile(); });
    ProfilesChanged();
}

void ProfilePage::btnSaveProfileClick() {
    RunProfileCommand([](ProfileCommands& commands) { commands.SaveProfile(); });
    ProfilesChanged();
}

} // namespace tarnelo
