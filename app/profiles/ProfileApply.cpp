#include "app/profiles/ProfilePage.h"

#include "ipconfig/ApplyRequest.h"
#include "ipconfig/ProfileApplication.h"
#include "platform/win32/Elevation.h"
#include "platform/win32/ProcessRunner.h"

namespace tarnelo {

namespace {

// As the window has always shown an outcome: nothing for success, the user's own refusal as a message, every
// failure as an error.
void ShowApplyOutcome(const ApplyOutcome& outcome, IDialogs& dialogs) {
    if (Applied(outcome)) {
        return;
    }
    if (outcome.kind == ApplyOutcome::Kind::RightsRefused) {
        dialogs.ShowInformation(FailureMessage(outcome));
    } else {
        dialogs.ShowError(FailureMessage(outcome));
    }
}

} // namespace

// netsh runs on a worker, up to 30 seconds a command, here or in the elevated copy; the window goes on answering.
// Closed meanwhile, the program waits for both commands, within their limits: stopping between them would leave the
// connection half set (the DNS server changed, the address not).
void ProfilePage::btnApplyProfileClick() {
    if (context_.jobs->Running(kProfileJobs)) {
        return;
    }
    context_.jobs->Start(
        kProfileJobs, WorkerJobs::AtClose::Wait,
        [request = RequestShownIn(*this), given = elevation_,
         owner = ::GetAncestor(context_.sheet, GA_ROOT)](const JobStop&) {
            win32::ProcessRunner runner;
            win32::Elevation elevation(owner);
            return ApplyWithRights(request, runner, given != nullptr ? *given : elevation);
        },
        [this](const ApplyOutcome& outcome) { ShowApplyOutcome(outcome, *context_.dialogs); });
}

} // namespace tarnelo
