#pragma once

// The first tab, "IP 관리자": the profile list, the connection list, the DHCP box and the five address fields, and
// the buttons that add, delete, save and apply. It only moves data between its controls and the profile commands,
// which decide; Apply runs netsh on a worker (ProfileApply.cpp). ProfilePageLayout.cpp holds its controls' table;
// ConnectionLive.cpp keeps the connection list and the status bar fresh.

#include "app/shared/ControlTable.h"
#include "app/shared/Page.h"
#include "controls/buttons/ZelButton.h"
#include "ipconfig/ApplyMessages.h"
#include "ipconfig/ApplyRequest.h"
#include "ipconfig/ConnectionNames.h"
#include "ipconfig/Profile.h"
#include "ipconfig/ProfileFileFormat.h"
#include "ipconfig/ProfileStore.h"
#include "ipconfig/ProfileView.h"
#include "platform/Elevation.h"
#include "platform/NoticeGate.h"
#include "platform/win32/BackgroundCall.h"
#include "platform/win32/ChangeNotices.h"
#include "text/Function.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarnelo {

class ProfilePage final : public Page, public IProfileView {
    friend struct ProfilePageLayout; // the controls' table

public:
    ProfilePage();
    ProfilePage(const ProfilePage&) = delete;
    ProfilePage& operator=(const ProfilePage&) = delete;

    // Apply asks this for administrator rights in place of the system (tests); null: the system.
    void UseElevation(IElevation* elevation) noexcept { elevation_ = elevation; }
    // The window shows for the first time: the lists are filled. The status bar waits for ProfilesChanged.
    void FormShow();

    // How an Apply's outcome is shown: in the window's boxes (the button: nothing on success), or as a notice on
    // success and a box on failure (the notification area's menu, the window perhaps hidden).
    enum class ApplyShown { InWindow, AsNotice };
    // Applies the request exactly as the Apply button does: on a worker, through the one check, asking for
    // administrator rights when the program lacks them. `profile` names the profile applied (empty: the values on
    // screen under no name). False, and nothing started, while an Apply runs.
    // `connectionKey` names the connection's adapter for the check after the Apply (netsh, then a watch of the
    // connection until it shows the setting); without it, the first connection of the request's name is checked.
    bool StartApply(ApplyRequest request, ApplyShown shown, std::string profile,
                    std::optional<std::string> connectionKey = std::nullopt);
    // Told on the window's thread when an Apply took: the profile (perhaps empty) and the connection.
    Function<void(const std::string& profile, const std::string& connection)> AppliedTo;
    // Shows a success as a notice: title and text.
    Function<void(const std::string& title, const std::string& text)> ShowNotice;
    // The profile list read again from the file (after an import), the selected name kept selected.
    void RefillProfiles();

    // The system reports a change (or the list drops down, or a device came or went): the connections are read
    // again, the selected one kept (none when it went away), and the status bar follows.
    void ConnectionsChanged();
    // The system's notices of changed interfaces and addresses come to `window` as `message`, one a burst, until
    // StopListening; the window hands each to ConnectionsNotice. Where the system takes no registration (or, as
    // Wine, never calls), the list is still read again when it drops down and when a device comes or goes.
    void ListenForConnectionChanges(HWND window, UINT message);
    void ConnectionsNotice();
    void StopListening() noexcept { connectionNotices_.reset(); }
    // The saved profiles changed (the status bar names the one the connection equals).
    void ProfilesChanged();
    // "현재 설정 가져오기": the check box and the five fields from the selected connection's state, not saved.
    void TakeCurrentSettings();
    // The selected connection with its key; nothing when none is selected.
    std::optional<Connection> SelectedConnection() const;
    // Bevel1, the line under the profile's row, at the DPI: a bevel has no window of its own, and the page's sheet
    // draws it there.
    static RECT Bevel1(int dpi);

    // Page
    void CreateControls(const PageContext& context, int dpi) override;
    void LayOut(int dpi) override;
    std::vector<HWND> Labels() const override;
    bool OnCommand(WORD id, WORD code, HWND control) override;
    void JobsChanged() override;
    const wchar_t* ImeNameOf(HWND control) const override { return FindImeName(imeNames_, control); }

    // IProfileView
    void SetProfileItems(const std::vector<std::string>& names) override;
    int ProfileCount() const override;
    std::string ProfileItem(int index) const override;
    int ProfileIndex() const override;
    void SetProfileIndex(int index) override;
    int FindProfile(const std::string& name) const override;
    bool AutoChecked() const override;
    void SetAutoChecked(bool checked) override;
    std::string FieldText(AddressField field) const override;
    void SetFieldText(AddressField field, const std::string& text) override;
    void SetConnectionItems(const std::vector<std::string>& names) override;
    void SetConnections(const std::vector<Connection>& connections) override;
    int ConnectionCount() const override;
    void SetConnectionIndex(int index) override;
    std::string ConnectionText() const override;

private:
    // Event handlers, named after the control and the event they serve.
    void cbProfileSelect();
    void chkAutoClick();
    void btnAddProfileClick();
    void btnDelProfileClick();
    void btnSaveProfileClick();
    void btnApplyProfileClick();
    // The profile commands over the profile file next to the program, for one event.
    template <typename Command> auto RunProfileCommand(Command command);
    // The selected connection's state in the status bar (ConnectionLive.cpp).
    void ShowConnectionStatus();

    PageContext context_;
    IElevation* elevation_ = nullptr;
    // What the first look at the profile file found (nothing when it could not be read): a UTF-8 file is never
    // written, whatever the user does later in this run.
    std::optional<ProfileFileFormat> profileFileFormat_;
    // The profile file's first read, begun on a thread of its own before the window is made, so that a long list
    // is read while the window builds itself; first show takes it.
    win32::BackgroundCall<ProfileFileFirstRead> firstRead_;
    std::vector<std::pair<HWND, const wchar_t*>> imeNames_;
    HWND focusBeforeJob_ = nullptr; // Apply, when its job turned it off while it had the focus
    // cbDevice's items with their keys, in the list's order: the key ties an item to the system's adapter.
    std::vector<Connection> connections_;
    // The saved profiles with their values, for the status bar's matching name: read on the status bar's worker
    // after they change (stale until a read that has them is shown).
    std::vector<std::pair<std::string, Profile>> savedProfiles_;
    bool profilesStale_ = true;
    unsigned statusReads_ = 0;  // the status bar's reads started; only the latest is shown
    NoticeGate connectionGate_; // outlives the notices that open it
    std::unique_ptr<win32::WindowChangeNotices> connectionNotices_; // cancelled before the window goes

    // Controls, as the window declares them.
    HWND lblIPAddress = nullptr;
    HWND lblSubnetMask = nullptr;
    HWND lblGateway = nullptr;
    HWND lblPrimaryDNS = nullptr;
    HWND lblSecondaryDNS = nullptr;
    HWND txtIPAddress = nullptr;
    HWND txtSubnetMask = nullptr;
    HWND txtGateWay = nullptr;
    HWND txtPrimaryDNS = nullptr;
    HWND txtSecondaryDNS = nullptr;
    HWND lblProfile = nullptr;
    HWND lblDevice = nullptr;
    HWND cbDevice = nullptr;
    HWND cbProfile = nullptr;
    TZelBitBtn btnApplyProfile;
    TZelBitBtn btnAddProfile;
    TZelBitBtn btnDelProfile;
    TZelBitBtn btnSaveProfile;
    HWND chkAuto = nullptr;
};

} // namespace tarnelo
