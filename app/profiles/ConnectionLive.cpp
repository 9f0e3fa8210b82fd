// The first tab's view of the connection as it is now: the connection list kept fresh, the status bar, and
// "현재 설정 가져오기". The list is read again, and the adapters for the status bar, only when something changed: a
// notice of the system's, a device, the list dropping down, another connection or the profiles. The registry's list
// takes a fraction of a millisecond; the adapters' read can take a tenth of a second (under Wine), and the saved
// profiles' values a file's read, so the status bar's reads run on a worker, and only the latest read is shown.
// "현재 설정 가져오기", which the user waits for, reads here.

#include "app/profiles/ProfilePage.h"

#include "ipconfig/ConnectionState.h"
#include "ipconfig/ConnectionStatus.h"
#include "ipconfig/ProfileFields.h"
#include "ipconfig/ProfilePath.h"
#include "platform/Dialogs.h"
#include "platform/win32/Adapters.h"
#include "platform/win32/Module.h"
#include "platform/win32/PrivateProfile.h"
#include "platform/win32/Registry.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnelo {

namespace {

constexpr std::string_view kStatusNoConnection = "고른 네트워크 연결이 없습니다.";
constexpr std::string_view kNoConnectionToTake =
    "네트워크 연결을 고르지 않아서 현재 설정을 가져오지 않았습니다.\n\n네트워크 연결을 고른 뒤 다시 시도하십시오.";

// What the status bar's read found: the adapters, and the saved profiles when they were read again.
struct StatusRead {
    std::optional<std::vector<AdapterRecord>> adapters;
    std::optional<std::vector<std::pair<std::string, Profile>>> profiles;
};

// Every saved profile with its values, in one read of the file. A file that cannot be read now names no profile in
// the status bar; whoever touches it next (a button) tells the user why.
std::vector<std::pair<std::string, Profile>> SavedProfiles(const std::string& path) {
    try {
        win32::PrivateProfile file;
        return ProfileStore(file, path).LoadAllProfiles();
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

std::optional<Connection> ProfilePage::SelectedConnection() const {
    const auto index = static_cast<int>(::SendMessageW(cbDevice, CB_GETCURSEL, 0, 0));
    if (index < 0 || static_cast<std::size_t>(index) >= connections_.size()) {
        return std::nullopt;
    }
    return connections_[static_cast<std::size_t>(index)];
}

// The registration loads the system's network libraries, tens of milliseconds at start-up: it is made on a worker.
// The window waits for that worker when it closes, so that a registration made meanwhile is cancelled while the gate
// and the window still stand.
void ProfilePage::ListenForConnectionChanges(HWND window, UINT message) {
    context_.jobs->Start(
        kStatusJobs, WorkerJobs::AtClose::Wait,
        [window, message, gate = &connectionGate_](const JobStop&) {
            return std::make_unique<win32::WindowChangeNotices>(window, message, *gate);
        },
        [this](std::unique_ptr<win32::WindowChangeNotices> notices) { connectionNotices_ = std::move(notices); });
}

void ProfilePage::ConnectionsNotice() {
    // Closed before the read, so that a change during it sends a new notice.
    connectionGate_.Close();
    ConnectionsChanged();
}

void ProfilePage::ConnectionsChanged() {
    const auto selected = SelectedConnection();
    const bool hadNone = connections_.empty();
    std::vector<Connection> connections = ReadConnections(win32::Registry());
    // An unchanged list is left alone: an open drop-down keeps its place.
    if (connections != connections_) {
        SetConnections(connections);
        std::optional<std::size_t> index;
        if (selected) {
            index = IndexOfConnection(connections_, *selected); // none when it went away
        } else if (hadNone && !connections_.empty()) {
            index = 0; // the first connection that came, as at first show
        }
        SetConnectionIndex(index ? static_cast<int>(*index) : -1);
    }
    ShowConnectionStatus();
}

// The saved profiles' values are read again with the status bar's next read, on its worker.
void ProfilePage::ProfilesChanged() {
    profilesStale_ = true;
    ShowConnectionStatus();
}

void ProfilePage::ShowConnectionStatus() {
    if (!context_.showStatus) {
        return;
    }
    const auto selected = SelectedConnection();
    if (!selected) {
        ++statusReads_; // a read under way is no longer shown
        context_.showStatus(std::string(kStatusNoConnection));
        return;
    }
    const unsigned read = ++statusReads_;
    // Every read started since the profiles last changed reads them too, so the one shown, the latest, has them as
    // they are now.
    std::optional<std::string> profileFile;
    if (profilesStale_) {
        profileFile = ProfilePathFor(win32::ExecutablePath());
    }
    context_.jobs->Start(
        kStatusJobs, WorkerJobs::AtClose::Abandon,
        [profileFile = std::move(profileFile)](const JobStop&) {
            StatusRead found{win32::Adapters().Read(), std::nullopt};
            if (profileFile) {
                found.profiles = SavedProfiles(*profileFile);
            }
            return found;
        },
        [this, read, key = selected->key](StatusRead found) {
            if (read != statusReads_) {
                return;
            }
            if (found.profiles) {
                savedProfiles_ = std::move(*found.profiles);
                profilesStale_ = false;
            }
            context_.showStatus(StatusLineFor(found.adapters, key, savedProfiles_));
        });
}

void ProfilePage::TakeCurrentSettings() {
    const auto selected = SelectedConnection();
    if (!selected) {
        context_.dialogs->ShowError(std::string(kNoConnectionToTake));
        return;
    }
    const auto records = win32::Adapters().Read();
    const AdapterRecord* adapter = records ? FindAdapter(*records, selected->key) : nullptr;
    if (adapter == nullptr) {
        context_.dialogs->ShowError(std::string(kCurrentSettingsUnavailable));
        ShowConnectionStatus();
        return;
    }
    const Profile values = ProfileFromState(StateOf(*adapter));
    // As a profile loads: the check box first (checking it empties the fields), then the fields.
    if (AutoChecked() != values.UseDHCP) {
        SetAutoChecked(values.UseDHCP);
        chkAutoClick();
    }
    ShowFields(*this, values);
    if (profilesStale_) {
        ShowConnectionStatus(); // the profiles' values are not read yet: the status bar waits for them
        return;
    }
    ++statusReads_;
    context_.showStatus(StatusLineFor(records, selected->key, savedProfiles_));
}

} // namespace tarnelo
