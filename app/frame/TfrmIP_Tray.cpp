// The notification-area icon and its menu: switching profiles without the window, picking the connection, import
// and export, starting with Windows; and what the program keeps between runs (the connection and profiles used
// last), in the settings file beside the program.

#include "app/frame/TfrmIP.h"

#include "app/frame/WindowParts.h"
#include "ipconfig/ApplyRequest.h"
#include "ipconfig/ConnectionNames.h"
#include "ipconfig/ConnectionState.h"
#include "ipconfig/ConnectionStatus.h"
#include "ipconfig/ProfilePath.h"
#include "ipconfig/ProfileStore.h"
#include "ipconfig/ProfileTransfer.h"
#include "ipconfig/RecentProfiles.h"
#include "ipconfig/SameProfileName.h"
#include "ipconfig/TrayTip.h"
#include "platform/win32/Adapters.h"
#include "platform/win32/FileDialogs.h"
#include "platform/win32/MenuBuilder.h"
#include "platform/win32/Module.h"
#include "platform/win32/PrivateProfile.h"
#include "platform/win32/Registry.h"
#include "platform/win32/RunAtStartup.h"
#include "platform/win32/Utf16.h"
#include "text/Failure.h"
#include "text/Messages.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace tarnelo {

using namespace window_parts;

namespace {

// How long a tip read stays good while the pointer rests on the icon.
constexpr unsigned long long kTipFreshMs = 3000;

// The connection's settings now: nothing when it is not listed, the adapters cannot be read, or none is its own.
std::optional<ConnectionState> CurrentState(const std::vector<Connection>& connections, const std::string& name) {
    // Connections match by exact name; the adapter is then found by the connection's key, so a
    // listed name with no adapter of that key gives nothing.
    const auto listed =
        std::find_if(connections.begin(), connections.end(), [&](const Connection& c) { return c.name == name; });
    if (listed == connections.end()) {
        return std::nullopt;
    }
    // Adapters are read afresh on each call; a failed read is treated like an adapter not found.
    const auto adapters = win32::Adapters().Read();
    const AdapterRecord* adapter = adapters ? FindAdapter(*adapters, listed->key) : nullptr;
    if (adapter == nullptr) {
        return std::nullopt;
    }
    return StateOf(*adapter);
}

std::vector<std::string> NamesOf(const std::vector<Connection>& connections) {
    std::vector<std::string> names;
    for (const Connection& connection : connections) {
        names.push_back(connection.name);
    }
    return names;
}

} // namespace

void TfrmIP::AddTrayIcon() {
    // A second call while the icon exists does nothing.
    if (tray_) {
        return;
    }
    tray_.emplace(instance_);
    tray_->Open = [this] { BringToFront(); };
    tray_->Menu = [this](POINT at) { OnTrayMenu(at); };
    tray_->Command = [this](unsigned id) { OnTrayCommand(id); };
    tray_->Hover = [this] { RefreshTrayTip(false); };
    tray_->Failed = [this](std::exception_ptr error) { ShowFailure(error); };
    tray_->Add(L"IP Tarnelo");
    // Forced, so the tip shows the state at once rather than at the first hover.
    RefreshTrayTip(true);
}

void TfrmIP::RefreshTrayTip(bool force) {
    const unsigned long long now = ::GetTickCount64();
    // Hovers reuse the last read for 3000 ms: after a read at 10000 ms, hovers up to 12999 ms do
    // nothing and one at 13000 ms reads again. A forced call always reads; with no icon nothing is
    // read.
    if (!tray_ || (!force && now - tipReadAt_ < kTipFreshMs)) {
        return;
    }
    tipReadAt_ = now;
    win32::PrivateProfile file;
    SettingsStore store(file, SettingsPathFor(win32::ExecutablePath()));
    // A hover never shows a box about an unreadable settings file; the tip then shows no
    // connection.
    const std::optional<ProgramSettings> settings = ReadSettings(store, false);
    const std::string connection = settings ? settings->lastConnection : std::string();
    std::optional<ConnectionState> state;
    if (!connection.empty()) {
        state = CurrentState(ReadConnections(win32::Registry()), connection);
    }
    tray_->SetTip(win32::Widen(TrayTipText(connection, state)));
}

std::optional<ProgramSettings> TfrmIP::ReadSettings(SettingsStore& store, bool tell) {
    std::optional<ProgramSettings> settings = store.Read();
    // settingsProblemTold_ is set here and in RecordUse, so only the first settings problem of
    // either kind is shown.
    if (!settings && tell && !settingsProblemTold_) {
        settingsProblemTold_ = true;
        dialogs_->ShowError("설정 파일을 읽지 못해 마지막으로 쓴 연결과 프로파일을 기록하지 않았습니다.\n" +
                            store.Path() + "\n\n" + store.Problem() +
                            "\n\n파일을 연 프로그램이 있으면 닫으십시오. 다음에 적용할 때 다시 기록합니다.");
    }
    return settings;
}

void TfrmIP::RecordUse(const std::string& profile, const std::string& connection) {
    win32::PrivateProfile file;
    SettingsStore store(file, SettingsPathFor(win32::ExecutablePath()));
    // When the read fails, nothing is written, so an unreadable settings file is left as it is;
    // otherwise every other setting read is written back.
    std::optional<ProgramSettings> settings = ReadSettings(store, true);
    if (!settings) {
        return;
    }
    settings->lastConnection = connection;
    // An empty profile, as when a connection is picked from the menu, changes only the last
    // connection and leaves the recent list alone.
    if (!profile.empty()) {
        settings->recentProfiles = WithRecentProfile(settings->recentProfiles, profile);
    }
    if (!store.Write(*settings) && !settingsProblemTold_) {
        settingsProblemTold_ = true;
        dialogs_->ShowError("마지막으로 쓴 연결과 프로파일을 설정 파일에 기록하지 못했습니다.\n" + store.Path() +
                            "\n\n프로그램이 있는 폴더에 쓸 수 있는지 확인하십시오. 다음에 적용할 때 다시 기록합니다.");
    }
    // Forced, because the last connection may have just changed.
    RefreshTrayTip(true);
}

// Without problem, a failure to read the profile names is thrown on; with it, the message is kept
// there and the profile list stays empty.
TrayMenuInput TfrmIP::ReadTrayMenuInput(std::string* problem) {
    TrayMenuInput input;
    const std::string executable = win32::ExecutablePath();
    win32::PrivateProfile file;
    const ProfileStore profiles(file, ProfilePathFor(executable));
    try {
        input.profiles = profiles.ReadProfileNames();
    } catch (const Failure& error) {
        if (problem == nullptr) {
            throw;
        }
        *problem = UserMessageOf(error); // the menu opens all the same: "열기" and "종료" must stay within reach
    }
    // Read once and used both for the menu's names and for the check mark's state below.
    const std::vector<Connection> connections = ReadConnections(win32::Registry());
    input.connections = NamesOf(connections);
    SettingsStore store(file, SettingsPathFor(executable));
    if (const std::optional<ProgramSettings> settings = ReadSettings(store, false)) {
        input.recent = settings->recentProfiles;
        if (!settings->lastConnection.empty()) {
            input.lastConnection = settings->lastConnection;
        }
    }
    // Only an entry naming this program counts as on; an entry for another path reads as off, so
    // the command then writes one for this program.
    input.runsAtStartup = win32::ReadStartupEntry(win32::Widen(executable)) == win32::StartupEntry::ThisProgram;
    // The check mark: the profile whose values the connection has now.
    if (input.lastConnection) {
        if (const std::optional<ConnectionState> state = CurrentState(connections, *input.lastConnection)) {
            std::vector<std::pair<std::string, Profile>> values;
            try {
                for (const std::string& name : input.profiles) {
                    // All profiles must load: one failure drops the check mark for every profile.
                    values.emplace_back(name, profiles.LoadProfile(name));
                }
                input.matching = MatchingProfile(*state, values);
            } catch (const Failure&) {
                // Taken by another program since the names were read: no check mark this time.
            }
        }
    }
    return input;
}

void TfrmIP::OnTrayMenu(POINT at) {
    std::string problem;
    // Kept for OnTrayCommand, so a command's index refers to the lists the user saw even if the
    // files change meanwhile.
    menuInput_ = ReadTrayMenuInput(&problem);
    if (!problem.empty()) {
        dialogs_->ShowError(problem);
    }
    const win32::unique_hmenu menu = win32::BuildPopupMenu(BuildTrayMenu(*menuInput_));
    tray_->TrackMenu(menu.get(), at);
    // Not forced: skipped when the tip was read less than 3000 ms ago.
    RefreshTrayTip(false);
}

void TfrmIP::OnTrayCommand(unsigned id) {
    const std::optional<TrayCommand> command = TrayCommandOf(id);
    // Ids that name no tray command are ignored.
    if (!command) {
        return;
    }
    // The command names an item of the menu as it was shown; without one (sent from elsewhere), as it would be now.
    // Each opening of the menu answers one command at most.
    const TrayMenuInput input = menuInput_ ? std::move(*menuInput_) : ReadTrayMenuInput();
    menuInput_.reset();
    using Kind = TrayCommand::Kind;
    switch (command->kind) {
    case Kind::ApplyProfile:
        // Indexes are checked against the lists in use, so an id past a list's end does nothing.
        if (command->index < input.profiles.size()) {
            ApplyFromTray(input, command->index);
        }
        break;
    case Kind::PickConnection:
        if (command->index < input.connections.size()) {
            RecordUse(std::string(), input.connections[command->index]);
        }
        break;
    case Kind::Import:
        ImportFromFile();
        break;
    case Kind::Export:
        ExportToFile();
        break;
    case Kind::RunAtStartup:
        // Flips the state read for the menu: on becomes off, anything else becomes this program's
        // entry.
        win32::SetStartupEntry(!input.runsAtStartup, win32::Widen(win32::ExecutablePath()));
        break;
    case Kind::Open:
        BringToFront();
        break;
    case Kind::Exit:
        // After this message: the icon's window, which is handling it, goes with the window.
        ::PostMessageW(Handle(), kMsgExit, 0, 0);
        break;
    }
}

// The saved profile to the connection used last, exactly as the Apply button applies what the window shows.
void TfrmIP::ApplyFromTray(const TrayMenuInput& input, std::size_t profile) {
    const std::string& name = input.profiles[profile];
    const std::vector<std::string> connections = NamesOf(ReadConnections(win32::Registry()));
    std::string connection;
    if (input.lastConnection) {
        connection = *input.lastConnection;
    } else if (connections.size() == 1) {
        connection = connections.front(); // nothing to choose from
    } else {
        dialogs_->ShowMessage(
            "프로파일을 적용할 네트워크 연결을 아직 고르지 않았습니다.\n\n알림 영역 아이콘의 '네트워크 "
            "연결' 메뉴에서 연결을 고른 뒤 다시 시도하십시오.");
        return;
    }
    // Even a remembered connection is judged against the list read just now, and the user is sent
    // back to the menu when it is refused.
    if (const std::optional<std::string> refusal = ConnectionRefusal(connection, connections)) {
        dialogs_->ShowError(*refusal + "\n\n알림 영역 아이콘의 '네트워크 연결' 메뉴에서 연결을 고른 뒤 다시 "
                                       "시도하십시오.");
        return;
    }
    win32::PrivateProfile file;
    const ProfileStore store(file, ProfilePathFor(win32::ExecutablePath()));
    // The file may have changed since the menu opened.
    const std::vector<std::string> names = store.ReadProfileNames();
    // The menu's name is looked up again with SameProfileName in the file as it is now, before
    // LoadProfile is asked for it.
    if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return SameProfileName(n, name); })) {
        dialogs_->ShowError("프로파일 파일에 이 프로파일이 없습니다.\n" + name +
                            "\n\n메뉴를 다시 열어 프로파일을 고르십시오.");
        return;
    }
    // A false return is taken as an apply still running: this request is dropped, not queued.
    if (!changer_.StartApply({connection, store.LoadProfile(name)}, ProfilePage::ApplyShown::AsNotice, name)) {
        dialogs_->ShowMessage("프로파일을 적용하는 중입니다.\n\n적용이 끝난 뒤 다시 시도하십시오.");
    }
}

void TfrmIP::ImportFromFile() {
    win32::FileDialogs boxes(Handle());
    // chooser_, when set, replaces the system's file boxes; otherwise the boxes made here, owned
    // by the window, serve this call.
    IFileChooser& chooser = chooser_ != nullptr ? *chooser_ : boxes;
    const std::optional<std::string> source = chooser.ChooseFileToOpen();
    if (!source) {
        return;
    }
    win32::PrivateProfile file;
    const ProfileMerge merge = ImportProfiles(file, ProfilePathFor(win32::ExecutablePath()), *source);
    // The page's profile list is refilled so it shows what the import added.
    changer_.RefillProfiles();
    dialogs_->ShowMessage(ImportSummary(merge));
}

void TfrmIP::ExportToFile() {
    win32::PrivateProfile file;
    const std::string path = ProfilePathFor(win32::ExecutablePath());
    const std::vector<std::string> names = ProfileStore(file, path).ReadProfileNames();
    // Checked before the save box opens, so the user never picks a file for nothing to be written.
    if (names.empty()) {
        dialogs_->ShowMessage("내보낼 프로파일이 없습니다.\n\n프로파일을 저장한 뒤 다시 시도하십시오.");
        return;
    }
    win32::FileDialogs boxes(Handle());
    IFileChooser& chooser = chooser_ != nullptr ? *chooser_ : boxes;
    const std::optional<std::string> target = chooser.ChooseFileToSave("IP Tarnelo 프로파일.ini");
    if (!target) {
        return;
    }
    // Every name read above is exported, and the count shown is that of those names.
    ExportProfiles(file, path, names, *target);
    dialogs_->ShowMessage("프로파일 " + std::to_string(names.size()) + "개를 내보냈습니다.\n" + *target);
}

} // namespace tarnelo
