/*
 * Ties the notification-area icon to the rest of the program: AddIcon wires the icon's open, menu,
 * command, hover and failure callbacks to the window and to this object. Opening the menu reads
 * profiles, connections and settings into menuInput_, and the command that follows uses that
 * snapshot once, to apply a profile, record a connection, import, export or switch the start with
 * Windows. The last connection and recent profiles are read and written through SettingsStore
 * beside the executable, and a read or write problem is told once per run. The tip is read on a
 * worker through jobs_, and a counter keeps only the newest read.
 */
#include "app/tray/TrayController.h"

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
#include "text/Decimal.h"
#include "text/Failure.h"
#include "text/Messages.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace tarnelo {

namespace {

// How long a tip read stays good while the pointer rests on the icon.
constexpr unsigned long long kTipFreshMs = 3000;

// The connection's settings now: nothing when it is not listed, the adapters cannot be read, or none is its own.
std::optional<ConnectionState> CurrentState(const std::vector<Connection>& connections, const std::string& name) {
    // Connections are matched by exact name; the found entry's key then picks the adapter.
    const auto listed =
        std::find_if(connections.begin(), connections.end(), [&](const Connection& c) { return c.name == name; });
    if (listed == connections.end()) {
        return std::nullopt;
    }
    const auto adapters = win32::Adapters().Read();
    // An adapter list that cannot be read is treated the same as a missing adapter.
    const AdapterRecord* adapter = adapters ? FindAdapter(*adapters, listed->key) : nullptr;
    if (adapter == nullptr) {
        return std::nullopt;
    }
    return StateOf(*adapter);
}

// The tip: the connection used last, with its settings now.
std::string TipNow() {
    // Runs on a worker (see RefreshTip), so it reads the settings, registry and adapters afresh
    // and touches no controller state.
    win32::PrivateProfile file;
    const std::optional<ProgramSettings> settings =
        SettingsStore(file, SettingsPathFor(win32::ExecutablePath())).Read();
    // Unreadable settings give an empty name, so no adapter read is tried and TrayTipText gets no
    // state.
    const std::string connection = settings ? settings->lastConnection : std::string();
    std::optional<ConnectionState> state;
    if (!connection.empty()) {
        state = CurrentState(ReadConnections(win32::Registry()), connection);
    }
    return TrayTipText(connection, state);
}

std::vector<std::string> NamesOf(const std::vector<Connection>& connections) {
    std::vector<std::string> names;
    for (const Connection& connection : connections) {
        names.push_back(connection.name);
    }
    return names;
}

} // namespace

TrayController::TrayController(HINSTANCE instance, Window window, IDialogs& dialogs, WorkerJobs& jobs,
                               ProfilePage& profiles)
    : instance_(instance), window_(std::move(window)), dialogs_(dialogs), jobs_(jobs), profiles_(profiles) {}

void TrayController::AddIcon() {
    // A second call returns here, so the icon is created and added only once.
    if (icon_) {
        return;
    }
    icon_.emplace(instance_);
    // The callbacks are set before Add, so the icon has them from the moment it is shown.
    icon_->Open = window_.bringToFront;
    icon_->Menu = [this](POINT at) { OnMenu(at); };
    icon_->Command = [this](unsigned id) { OnCommand(id); };
    icon_->Hover = [this] { RefreshTip(false); };
    icon_->Failed = window_.failed;
    icon_->Add(L"IP Tarnelo");
    RefreshTip(true);
}

void TrayController::ShowNotice(const std::string& title, const std::string& text) {
    if (icon_ && icon_->Shown()) {
        icon_->ShowBalloon(win32::Widen(title), win32::Widen(text));
    } else {
        dialogs_.ShowMessage(title + "\n\n" + text); // no notification area to show it in
    }
}

// The adapters' read can take a tenth of a second (under Wine): the tip is read on a worker, and only the latest
// read is shown.
void TrayController::RefreshTip(bool force) {
    const unsigned long long now = ::GetTickCount64();
    // Example: a read began at 10000 ms; a hover at 12500 gives 2500 < 3000 and is skipped, while
    // a hover at 13000 starts a new read.
    if (!icon_ || (!force && now - tipReadAt_ < kTipFreshMs)) {
        return;
    }
    tipReadAt_ = now;
    // Each read takes a new number. If reads 4 and 5 are running and 5 finishes first, it sets the
    // tip, and read 4 then arrives with 4 != 5 and is dropped.
    const unsigned read = ++tipReads_;
    jobs_.Start(
        kTrayJobs, WorkerJobs::AtClose::Abandon, [](const JobStop&) { return TipNow(); },
        [this, read](const std::string& tip) {
            // icon_ is checked again because RemoveIcon may have reset it while the worker ran.
            if (read == tipReads_ && icon_) {
                icon_->SetTip(win32::Widen(tip));
            }
        });
}

std::optional<ProgramSettings> TrayController::ReadSettings(SettingsStore& store, bool tell) {
    std::optional<ProgramSettings> settings = store.Read();
    // settingsProblemTold_ is shared with the write failure in RecordUse, so at most one of these
    // boxes appears per run; tell=false stays silent.
    if (!settings && tell && !settingsProblemTold_) {
        settingsProblemTold_ = true;
        dialogs_.ShowError("설정 파일을 읽지 못해 마지막으로 쓴 연결과 프로파일을 기록하지 않았습니다.\n" +
                           store.Path() + "\n\n" + store.Problem() +
                           "\n\n파일을 연 프로그램이 있으면 닫으십시오. 다음에 적용할 때 다시 기록합니다.");
    }
    return settings;
}

void TrayController::RecordUse(const std::string& profile, const std::string& connection) {
    win32::PrivateProfile file;
    SettingsStore store(file, SettingsPathFor(win32::ExecutablePath()));
    std::optional<ProgramSettings> settings = ReadSettings(store, true);
    // When the settings cannot be read, nothing is written and the tip is not refreshed.
    if (!settings) {
        return;
    }
    settings->lastConnection = connection;
    // An empty profile (a connection picked from the menu) leaves the recent list as it was.
    if (!profile.empty()) {
        settings->recentProfiles = WithRecentProfile(settings->recentProfiles, profile);
    }
    if (!store.Write(*settings) && !settingsProblemTold_) {
        settingsProblemTold_ = true;
        dialogs_.ShowError("마지막으로 쓴 연결과 프로파일을 설정 파일에 기록하지 못했습니다.\n" + store.Path() +
                           "\n\n프로그램이 있는 폴더에 쓸 수 있는지 확인하십시오. 다음에 적용할 때 다시 기록합니다.");
    }
    // Forced, so the tip shows the new connection at once even if it was read within the last
    // three seconds.
    RefreshTip(true);
}

TrayMenuInput TrayController::ReadMenuInput(std::string* problem) {
    TrayMenuInput input;
    const std::string executable = win32::ExecutablePath();
    win32::PrivateProfile file;
    const ProfileStore profiles(file, ProfilePathFor(executable));
    try {
        input.profiles = profiles.ReadProfileNames();
    } catch (const Failure& error) {
        // Without a problem pointer (a command arriving with no snapshot) the failure goes to the
        // caller.
        if (problem == nullptr) {
            throw;
        }
        *problem = UserMessageOf(error); // the menu opens all the same: "열기" and "종료" must stay within reach
    }
    const std::vector<Connection> connections = ReadConnections(win32::Registry());
    input.connections = NamesOf(connections);
    SettingsStore store(file, SettingsPathFor(executable));
    // The menu never raises the settings box: tell is false here.
    if (const std::optional<ProgramSettings> settings = ReadSettings(store, false)) {
        input.recent = settings->recentProfiles;
        if (!settings->lastConnection.empty()) {
            input.lastConnection = settings->lastConnection;
        }
    }
    // Only an entry pointing at this executable counts as on; the RunAtStartup command toggles
    // from this value.
    input.runsAtStartup = win32::ReadStartupEntry(win32::Widen(executable)) == win32::StartupEntry::ThisProgram;
    // The check mark: the profile whose values the connection has now.
    if (input.lastConnection) {
        // The connections read above are reused, so the check mark looks in the same list the menu
        // shows.
        if (const std::optional<ConnectionState> state = CurrentState(connections, *input.lastConnection)) {
            try {
                input.matching = MatchingProfile(*state, profiles.LoadAllProfiles());
            } catch (const Failure&) {
                // Taken by another program since the names were read: no check mark this time.
            }
        }
    }
    return input;
}

void TrayController::OnMenu(POINT at) {
    std::string problem;
    // The snapshot is kept for the command that this opening of the menu may send.
    menuInput_ = ReadMenuInput(&problem);
    if (!problem.empty()) {
        dialogs_.ShowError(problem);
    }
    const win32::unique_hmenu menu = win32::BuildPopupMenu(BuildTrayMenu(*menuInput_));
    icon_->TrackMenu(menu.get(), at);
    // Unforced: the tip is read again only if its last read is older than kTipFreshMs.
    RefreshTip(false);
}

void TrayController::OnCommand(unsigned id) {
    const std::optional<TrayCommand> command = TrayCommandOf(id);
    // Ids that name no tray command are ignored.
    if (!command) {
        return;
    }
    // The command names an item of the menu as it was shown; without one (sent from elsewhere), as it would be now.
    // Each opening of the menu answers one command at most.
    const TrayMenuInput input = menuInput_ ? std::move(*menuInput_) : ReadMenuInput();
    // A moved-from optional is still engaged; without the reset, the next command would read this
    // emptied input instead of reading anew.
    menuInput_.reset();
    using Kind = TrayCommand::Kind;
    switch (command->kind) {
    case Kind::ApplyProfile:
        // The index is checked against the snapshot, so a stale or foreign index does nothing.
        if (command->index < input.profiles.size()) {
            ApplyFromMenu(input, command->index);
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
        // Toggles against the snapshot: if the menu showed the entry on, it is now set off.
        win32::SetStartupEntry(!input.runsAtStartup, win32::Widen(win32::ExecutablePath()));
        break;
    case Kind::Open:
        window_.bringToFront();
        break;
    case Kind::Exit:
        window_.exit();
        break;
    }
}

// The saved profile to the connection used last, exactly as the Apply button applies what the window shows.
void TrayController::ApplyFromMenu(const TrayMenuInput& input, std::size_t profile) {
    const std::string& name = input.profiles[profile];
    // The connections are read afresh here; when none was recorded and exactly one is listed, that
    // one is used.
    const std::vector<std::string> connections = NamesOf(ReadConnections(win32::Registry()));
    std::string connection;
    if (input.lastConnection) {
        connection = *input.lastConnection;
    } else if (connections.size() == 1) {
        connection = connections.front(); // nothing to choose from
    } else {
        dialogs_.ShowMessage(
            "프로파일을 적용할 네트워크 연결을 아직 고르지 않았습니다.\n\n알림 영역 아이콘의 '네트워크 "
            "연결' 메뉴에서 연결을 고른 뒤 다시 시도하십시오.");
        return;
    }
    // A refusal message, when ConnectionRefusal returns one, stops the apply before the profile
    // file is read.
    if (const std::optional<std::string> refusal = ConnectionRefusal(connection, connections)) {
        dialogs_.ShowError(*refusal + "\n\n알림 영역 아이콘의 '네트워크 연결' 메뉴에서 연결을 고른 뒤 다시 "
                                      "시도하십시오.");
        return;
    }
    win32::PrivateProfile file;
    const ProfileStore store(file, ProfilePathFor(win32::ExecutablePath()));
    // The file may have changed since the menu opened.
    const std::vector<std::string> names = store.ReadProfileNames();
    // Names are compared with SameProfileName rather than ==.
    if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return SameProfileName(n, name); })) {
        dialogs_.ShowError("프로파일 파일에 이 프로파일이 없습니다.\n" + name +
                           "\n\n메뉴를 다시 열어 프로파일을 고르십시오.");
        return;
    }
    // The profile is loaded before StartApply; false from StartApply means an apply is already
    // running.
    if (!profiles_.StartApply({connection, store.LoadProfile(name)}, ProfilePage::ApplyShown::AsNotice, name)) {
        dialogs_.ShowMessage("프로파일을 적용하는 중입니다.\n\n적용이 끝난 뒤 다시 시도하십시오.");
    }
}

void TrayController::ImportFromFile() {
    win32::FileDialogs boxes(window_.handle);
    // chooser_ when UseFileChooser set one, otherwise the system boxes owned by window_.handle;
    // boxes is built either way.
    IFileChooser& chooser = chooser_ != nullptr ? *chooser_ : boxes;
    const std::optional<std::string> source = chooser.ChooseFileToOpen();
    if (!source) {
        return;
    }
    win32::PrivateProfile file;
    const ProfileMerge merge = ImportProfiles(file, ProfilePathFor(win32::ExecutablePath()), *source);
    // The profile page is refilled before the summary box appears.
    profiles_.RefillProfiles();
    dialogs_.ShowMessage(ImportSummary(merge));
}

void TrayController::ExportToFile() {
    win32::PrivateProfile file;
    const std::string path = ProfilePathFor(win32::ExecutablePath());
    const std::vector<std::string> names = ProfileStore(file, path).ReadProfileNames();
    // With no saved profiles, no file box is opened.
    if (names.empty()) {
        dialogs_.ShowMessage("내보낼 프로파일이 없습니다.\n\n프로파일을 저장한 뒤 다시 시도하십시오.");
        return;
    }
    win32::FileDialogs boxes(window_.handle);
    IFileChooser& chooser = chooser_ != nullptr ? *chooser_ : boxes;
    const std::optional<std::string> target = chooser.ChooseFileToSave("IP Tarnelo 프로파일.ini");
    if (!target) {
        return;
    }
    ExportProfiles(file, path, names, *target);
    // The count comes from the names read before the box opened, the same list that was exported.
    dialogs_.ShowMessage("프로파일 " + Decimal(names.size()) + "개를 내보냈습니다.\n" + *target);
}

} // namespace tarnelo
