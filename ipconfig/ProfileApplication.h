#pragma once

// Applying settings to a connection: netsh runs hidden, first for the DNS servers, then for the address. The Apply
// button takes the values from the controls, so unsaved edits are applied and nothing is saved; a shortcut takes
// them from a saved profile. Every way goes through the one check of ApplyRequest.h before anything runs. netsh
// changes addresses only with administrator rights: without them the runs go to an elevated copy of the program,
// which checks what it got once more.

#include "ipconfig/ApplyRequest.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarnelo {

class IDialogs;
class IElevation;
class IProcessRunner;
class IProfileView;

// Runs the request's commands here, each whatever became of those before it.
ApplyOutcome RunApplyRequest(const CheckedRequest& request, IProcessRunner& runner);

// Checks the request, then runs its commands here when this process has administrator rights; otherwise asks for
// them and lets an elevated copy run them. A refused request asks nobody and runs nothing.
ApplyOutcome ApplyWithRights(const ApplyRequest& request, IProcessRunner& runner, IElevation& elevation);

// True when every command ran and succeeded.
bool Applied(const ApplyOutcome& outcome);

// What to tell the user of an outcome that is not Applied: one message naming each step that failed and why
// (netsh's own words included), and each that took when some did; or why nothing ran.
std::string FailureMessage(const ApplyOutcome& outcome);

// Shows an outcome as the window always has: nothing for success, rights not given (the user's own choice) as
// information, every failure as an error naming each step.
void ShowApplyOutcome(const ApplyOutcome& outcome, IDialogs& dialogs);

// Applies what the window shows, then shows the outcome as above.
void ApplyProfile(const IProfileView& view, IProcessRunner& runner, IElevation& elevation, IDialogs& dialogs);

// The elevated copy's work: checks the job (a request from the pipe) against the system's connections and the one
// check, runs the commands when it passes, and answers the outcome for the pipe. Nothing runs for a job it refuses.
std::string AnswerElevatedJob(std::string_view job, const std::vector<std::string>& connections,
                              IProcessRunner& runner);

} // namespace tarnelo
