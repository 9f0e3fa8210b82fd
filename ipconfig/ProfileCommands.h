#pragma once

// The first tab's commands. The window forwards each event here; the commands decide and keep no state:
// the window's controls and the profile file are the state.

#include "ipconfig/Profile.h"
#include "ipconfig/ProfileFileFormat.h"
#include "ipconfig/ProfileView.h"
#include "text/Function.h"

#include <optional>
#include <string>

namespace tarnelo {

class IDialogs;
class IRegistry;
class ProfileStore;
struct ProfileFileFirstRead;

class ProfileCommands {
public:
    ProfileCommands(IProfileView& view, ProfileStore& store, IDialogs& dialogs) noexcept
        : view_(view), store_(store), dialogs_(dialogs) {}

    // First show: the connection names into cbDevice (first selected), the profile names into cbProfile
    // (none selected, nothing loaded). A profile file that cannot be read, or that is UTF-8, is named to the user
    // once. Answers what the look at the file found, for the window to hand to every later store.
    std::optional<ProfileFileFormat> FirstShow(const IRegistry& registry);
    // The same with the file's first read made elsewhere (started before the window was made): `readFile` answers
    // it, or throws what the read threw, and is called where FirstShow would read the file.
    std::optional<ProfileFileFormat> FirstShow(const IRegistry& registry,
                                               const Function<ProfileFileFirstRead()>& readFile);

    void AddProfile();    // btnAddProfileClick
    void DeleteProfile(); // btnDelProfileClick
    void SaveProfile();   // btnSaveProfileClick
    void SelectProfile(); // cbProfileSelect
    void AutoClicked();   // chkAutoClick: the check box changed, by the user or by the commands

private:
    void LoadProfile(const std::string& name);
    bool Save(const std::string& name, const Profile& profile);
    void SetAuto(bool checked);

    IProfileView& view_;
    ProfileStore& store_;
    IDialogs& dialogs_;
};

} // namespace tarnelo
