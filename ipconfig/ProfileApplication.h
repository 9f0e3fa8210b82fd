#pragma once

// Applying settings to a connection: netsh runs twice, hidden, first for the DNS server, then for the address. The
// Apply button takes the values from the controls, so unsaved edits are applied and nothing is saved; a shortcut
// takes them from a saved profile. netsh changes addresses only with administrator rights: without them both runs
// go to an elevated copy of the program, which checks what it got before it runs anything.

#include "ipconfig/ApplyRequest.h"
#include "platform/Process.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnelo {

class IDialogs;
class IElevation;
class IProcessRunner;
class IProfileView;

struct ApplyOutcome {
    enum class Kind {
        Ran,           // both commands ran; dns and address say how
        RightsRefused, // the user did not give administrator rights: nothing ran
        Refused,       // the request was refused before anything ran; problem says why
        NotRun,        // the elevated copy could not be started or its answer was lost; problem says why
    };
    Kind kind = Kind::NotRun;
    ProcessOutcome dns;
    ProcessOutcome address;
    std::string problem; // Korean

    bool operator==(const ApplyOutcome&) const = default;
};

// Runs both commands here, the second whatever became of the first.
ApplyOutcome RunApplyRequest(const ApplyRequest& request, IProcessRunner& runner);

// Runs both commands here when this process has administrator rights; otherwise asks for them and lets an elevated
// copy run them. Values that the copy would refuse are refused before the user is asked.
ApplyOutcome ApplyWithRights(const ApplyRequest& request, IProcessRunner& runner, IElevation& elevation);

// True when both commands ran and succeeded.
bool Applied(const ApplyOutcome& outcome);

// What to tell the user of an outcome that is not Applied: one message naming each step that failed and why
// (netsh's own words included), or why nothing ran.
std::string FailureMessage(const ApplyOutcome& outcome);

// The Apply button: applies what the window shows, then shows the message of a failure; success shows nothing.
void ApplyProfile(const IProfileView& view, IProcessRunner& runner, IElevation& elevation, IDialogs& dialogs);

// The elevated copy's work: checks the job (a request from the pipe) against the system's connections, runs the
// two commands when it passes, and answers the outcome for the pipe. Nothing runs for a job it refuses.
std::string AnswerElevatedJob(std::string_view job, const std::vector<std::string>& connections,
                              IProcessRunner& runner);

// The outcome as bytes for the pipe, and back; nothing for bytes that are not exactly one encoded outcome.
std::string EncodeOutcome(const ApplyOutcome& outcome);
std::optional<ApplyOutcome> DecodeOutcome(std::string_view bytes);

} // namespace tarnelo
