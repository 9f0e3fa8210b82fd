#include "app/profiles/ProfilePage.h"

#include "ipconfig/AppliedCheck.h"
#include "ipconfig/ApplyRequest.h"
#include "ipconfig/ConnectionState.h"
#include "ipconfig/ProfileApplication.h"
#include "platform/win32/Adapters.h"
#include "platform/win32/ChangeNotices.h"
#include "platform/win32/Elevation.h"
#include "platform/win32/ProcessRunner.h"
#include "platform/win32/Registry.h"

#include <chrono>
#include <optional>
#include <string>
#include <utility>

namespace tarnelo {

namespace {

// What an Apply job brings back: netsh's outcome, and what the check after it found worth telling.
struct ApplyJobOutcome {
    ApplyOutcome apply;
    std::optional<std::string> check;
};

// The change wait of the check, cut short when the window goes: closing then waits for netsh, not for the check.
// Once asked to stop, its clock runs a day ahead, past any deadline of the check's.
class StoppableWait final : public IChangeWait {
public:
    StoppableWait(IChangeWait& wait, const JobStop& stop) noexcept : wait_(wait), stop_(stop) {}

    std::chrono::steady_clock::time_point Now() const override {
        return stop_.Requested() ? wait_.Now() + std::chrono::hours(24) : wait_.Now();
    }
    void WaitForChange(std::chrono::milliseconds upTo) override { wait_.WaitForChange(upTo); }

private:
    IChangeWait& wait_;
    const JobStop& stop_;
};

// The key of the first connection of that name; empty when there is none (then nothing is checked).
std::string KeyOfConnection(const std::string& name) {
    for (const Connection& connection : ReadConnections(win32::Registry())) {
        if (connection.name == name) {
            return connection.key;
        }
    }
    return {};
}

} // namespace

void ProfilePage::btnApplyProfileClick() {
    const int selected = ProfileIndex();
    const auto connection = SelectedConnection();
    StartApply(RequestShownIn(*this), ApplyShown::InWindow, selected >= 0 ? ProfileItem(selected) : std::string(),
               connection ? std::optional(connection->key) : std::nullopt);
}

// netsh runs on a worker, up to 30 seconds a command, here or in the elevated copy; the window goes on answering.
// Closed meanwhile, the program waits for both commands, within their limits: stopping between them would leave the
// connection half set (the DNS server changed, the address not). netsh returns before the system has taken the
// setting, so the job then watches the connection for up to 10 seconds, off the window's thread.
bool ProfilePage::StartApply(ApplyRequest request, ApplyShown shown, std::string profile,
                             std::optional<std::string> connectionKey) {
    if (context_.jobs->Running(kProfileJobs)) {
        return false;
    }
    std::string connection = request.connection;
    context_.jobs->Start(
        kProfileJobs, WorkerJobs::AtClose::Wait,
        [request = std::move(request), key = std::move(connectionKey), given = elevation_,
         owner = ::GetAncestor(context_.sheet, GA_ROOT)](const JobStop& stop) {
            win32::ChangeWait wait; // listening before netsh runs, so that its change is not missed
            win32::ProcessRunner runner;
            win32::Elevation elevation(owner);
            ApplyJobOutcome outcome{ApplyWithRights(request, runner, given != nullptr ? *given : elevation), {}};
            const auto applied = AppliedSettingOf(request.values);
            if (Applied(outcome.apply) && applied && !stop.Requested()) {
                const std::string adapter = key && !key->empty() ? *key : KeyOfConnection(request.connection);
                StoppableWait stoppable(wait, stop);
                if (!adapter.empty()) {
                    outcome.check = AppliedCheckMessage(CheckApplied(*applied, adapter, win32::Adapters(), stoppable));
                }
            }
            return outcome;
        },
        [this, shown, profile = std::move(profile),
         connection = std::move(connection)](const ApplyJobOutcome& outcome) {
            const bool applied = Applied(outcome.apply);
            if (applied && AppliedTo) {
                AppliedTo(profile, connection);
            }
            if (shown == ApplyShown::AsNotice && applied && !outcome.check && ShowNotice) {
                ShowNotice("프로파일을 적용했습니다.",
                           (profile.empty() ? std::string() : "프로파일: " + profile + "\n") + "연결: " + connection);
            } else {
                ShowApplyOutcome(outcome.apply, *context_.dialogs);
            }
            if (outcome.check) {
                context_.dialogs->ShowError(*outcome.check);
            }
            ShowConnectionStatus();
        });
    return true;
}

} // namespace tarnelo
