#include "app/profiles/ProfilePage.h"

#include "ipconfig/ApplyRequest.h"
#include "ipconfig/ProfileApplication.h"
#include "platform/win32/Elevation.h"
#include "platform/win32/ProcessRunner.h"

#include <utility>

namespace tarnelo {

namespace {

// As the window has always shown an outcome: nothing for success, the user's own refusal as a message, every
// failure as an error.
void ShowApplyOutcome(const ApplyOutcome& outcome, IDialogs& dialogs) {
    if (Applied(outcome)) {
        return;
    }
    if (outcome.kind == ApplyOutcome::Kind::RightsRefused) {
        dialogs.ShowMessage(FailureMessage(outcome));
    } else {
        dialogs.ShowError(FailureMessage(outcome));
    }
}

} // namespace

void ProfilePage::btnApplyProfileClick() {
    const int selected = ProfileIndex();
    StartApply(RequestShownIn(*this), ApplyShown::InWindow, selected >= 0 ? ProfileItem(selected) : std::string());
}

// netsh runs on a worker, up to 30 seconds a command, here or in the elevated copy; the window goes on answering.
// Closed meanwhile, the program waits for both commands, within their limits: stopping between them would leave the
// connection half set (the DNS server changed, the address not).
bool ProfilePage::StartApply(ApplyRequest request, ApplyShown shown, std::string profile) {
    if (context_.jobs->Running(kProfileJobs)) {
        return false;
    }
    std::string connection = request.connection;
    context_.jobs->Start(
        kProfileJobs, WorkerJobs::AtClose::Wait,
        [request = std::move(request), given = elevation_,
         owner = ::GetAncestor(context_.sheet, GA_ROOT)](const JobStop&) {
            win32::ProcessRunner runner;
            win32::Elevation elevation(owner);
            return ApplyWithRights(request, runner, given != nullptr ? *given : elevation);
        },
        [this, shown, profile = std::move(profile), connection = std::move(connection)](const ApplyOutcome& outcome) {
            const bool applied = Applied(outcome);
            if (applied && AppliedTo) {
                AppliedTo(profile, connection);
            }
            if (shown == ApplyShown::AsNotice && applied && ShowNotice) {
                ShowNotice("프로파일을 적용했습니다.",
                           (profile.empty() ? std::string() : "프로파일: " + profile + "\n") + "연결: " + connection);
                return;
            }
            ShowApplyOutcome(outcome, *context_.dialogs);
        });
    return true;
}

} // namespace tarnelo
