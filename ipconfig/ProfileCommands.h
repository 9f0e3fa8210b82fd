#pragma once

// The first tab's commands. The window forwards each event here; the commands decide and keep no state:
// the window's controls and the profile file are the state.

#include "ipconfig/ProfileView.h"

#include <string>

namespace tarnelo {

class IDialogs;
class IRegistry;
class ProfileStore;

class ProfileCommands {
public:
    ProfileCommands(IProfileView& view, ProfileStore& store, IDialogs& dialogs) noexcept
        : view_(view), store_(store), dialogs_(dialogs) {}

    // First show: the connection names into cbDevice (first selected), the profile names into cbProfile
    // (none selected, nothing loaded).
    void FirstShow(const IRegistry& registry);

    void AddProfile();    // btnAddProfileClick
    void DeleteProfile(); // btnDelProfileClick
    void SaveProfile();   // btnSaveProfileClick
    void SelectProfile(); // cbProfileSelect
    void AutoClicked();   // chkAutoClick: the check box changed, by the user or by the commands

private:
    void LoadProfile(const std::string& name);
    void SetAuto(bool checked);

    IProfileView& view_;
    ProfileStore& store_;
    IDialogs& dialogs_;
};

} // namespace tarnelo
