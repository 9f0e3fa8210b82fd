#include "ipconfig/ProfileCommands.h"

#include "ipconfig/ConnectionNames.h"
#include "ipconfig/ProfileFields.h"
#include "ipconfig/ProfileStore.h"
#include "platform/Dialogs.h"
#include "text/Function.h"

namespace tarnelo {

namespace {

constexpr std::size_t kMaxProfileName = 255;

} // namespace

std::optional<ProfileFileFormat> ProfileCommands::FirstShow(const IRegistry& registry) {
    return FirstShow(registry, [&] { return store_.ReadForFirstShow(); });
}

std::optional<ProfileFileFormat> ProfileCommands::FirstShow(const IRegistry& registry,
                                                            const Function<ProfileFileFirstRead()>& readFile) {
    view_.SetConnections(ReadConnections(registry));
    if (view_.ConnectionCount() > 0) {
        view_.SetConnectionIndex(0);
    }
    const ProfileFileFirstRead read = readFile();
    if (read.look.problem) {
        dialogs_.ShowError(*read.look.problem);
        return std::nullopt;
    }
    view_.SetProfileItems(read.names);
    if (read.look.format == ProfileFileFormat::Utf8) {
        dialogs_.ShowError(Utf8ProfileFileMessage(store_.Path()));
    }
    return read.look.format;
}

void ProfileCommands::AddProfile() {
    const std::string name =
        dialogs_.InputBox("프로파일 추가", "새로 추가할 프로파일의 이름을 입력하세요", "", kMaxProfileName);
    if (name.empty()) {
        return; // Cancel, or nothing typed
    }
    if (view_.FindProfile(name) >= 0) {
        return; // the profile exists; it is not overwritten
    }
    if (const auto refusal = store_.NameRefusal(name)) {
        dialogs_.ShowError(*refusal + "\n\n이름을 고쳐 다시 추가하십시오.");
        return;
    }
    if (!Save(name, ProfileShownIn(view_))) {
        return;
    }
    view_.SetProfileItems(store_.ReadProfileNames());
    if (const int index = view_.FindProfile(name); index >= 0) {
        view_.SetProfileIndex(index);
    }
}

void ProfileCommands::DeleteProfile() {
    const int selected = view_.ProfileIndex();
    if (selected < 0) {
        return;
    }
    store_.EraseProfile(view_.ProfileItem(selected));
    view_.SetProfileItems(store_.ReadProfileNames());
    if (view_.ProfileCount() > 0) {
        view_.SetProfileIndex(0);
        LoadProfile(view_.ProfileItem(0));
        return;
    }
    SetAuto(true);
    ShowFields(view_, Profile{});
}

void ProfileCommands::SaveProfile() {
    const int selected = view_.ProfileIndex();
    if (selected >= 0) {
        Save(view_.ProfileItem(selected), ProfileShownIn(view_));
    }
}

void ProfileCommands::SelectProfile() {
    const int selected = view_.ProfileIndex();
    if (selected >= 0) {
        LoadProfile(view_.ProfileItem(selected));
    }
}

void ProfileCommands::AutoClicked() {
    if (!view_.AutoChecked()) {
        return;
    }
    ShowFields(view_, Profile{});
}

void ProfileCommands::LoadProfile(const std::string& name) {
    Profile profile;
    try {
        profile = store_.LoadProfile(name);
    } catch (...) {
        // The fields keep what they showed, which is not this profile: with it selected, a Save would write them
        // into it.
        view_.SetProfileIndex(-1);
        throw;
    }
    // The check box first: checking it empties the fields, which are filled after it.
    SetAuto(profile.UseDHCP);
    ShowFields(view_, profile);
}

// Refuses a value the file cannot hold, as names are refused, before anything is written.
bool ProfileCommands::Save(const std::string& name, const Profile& profile) {
    if (const auto refusal = store_.ValueRefusal(profile)) {
        dialogs_.ShowError(*refusal + "\n\n그 문자를 지운 뒤 다시 시도하십시오.");
        return false;
    }
    store_.SaveProfile(name, profile);
    return true;
}

void ProfileCommands::SetAuto(bool checked) {
    // The view raises no click event, so the change runs the handler here, as a real check box would.
    if (view_.AutoChecked() != checked) {
        view_.SetAutoChecked(checked);
        AutoClicked();
    }
}

} // namespace tarnelo
