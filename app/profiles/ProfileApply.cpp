#include "app/profiles/ProfilePage.h"

#include "ipconfig/ApplyRequest.h"
#include "ipconfig/ProfileApplication.h"
#include "platform/win32/Elevation.h"
#include "platform/win32/ProcessRunner.h"

namespace tarnelo {

namespace {

// The program's runner, which starts nothing more once the window has gone: a netsh that runs is waited for, the
// next is not started.
class StoppableRunner final : public IProcessRunner {
public:
    explicit StoppableRunner(const JobStop& stop) : stop_(stop) {}

    ProcessOutcome RunHidden(const std::string& tool, const std::string& commandLine) override {
        if (stop_.Requested()) {
            return ProcessOutcome{ProcessOutcome::Kind::NotStarted, 0, ERROR_CANCELLED, {}};
        }
        return runner_.RunHidden(tool, commandLine);
    }
    bool StartHidden(const std::string& tool, const std::string& commandLine) override {
        return !stop_.Requested() && runner_.StartHidden(tool, commandLine);
    }

private:
    JobStop stop_;
    win32::ProcessRunner runner_;
};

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

// netsh runs on a worker, up to 30 seconds a command, here or in the elevated copy; the window goes on answering.
void ProfilePage::btnApplyProfileClick() {
    if (context_.jobs->Running(kProfileJobs)) {
        return;
    }
    context_.jobs->Start(
        kProfileJobs, WorkerJobs::AtClose::Wait,
        [request = RequestShownIn(*this), given = elevation_,
         owner = ::GetAncestor(context_.sheet, GA_ROOT)](const JobStop& stop) {
            StoppableRunner runner(stop);
            win32::Elevation elevation(owner);
            return ApplyWithRights(request, runner, given != nullptr ? *given : elevation);
        },
        [this](const ApplyOutcome& outcome) { ShowApplyOutcome(outcome, *context_.dialogs); });
}

} // namespace tarnelo
