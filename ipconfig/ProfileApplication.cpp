/*
 * Applies a request's IPv4 settings by running netsh, either in this process when it already has
 * administrator rights or through an elevated copy of the program, and turns the outcome into a
 * message. ApplyWithRights checks the request first, then runs its steps directly or encodes the
 * request for the elevated copy and decodes the outcome that copy answers; AnswerElevatedJob is
 * that copy's side, checking the job again before it runs. Each step's process outcome is judged
 * by Succeeded, and FailureMessage and ShowApplyOutcome report only what did not fully succeed.
 */
#include "ipconfig/ProfileApplication.h"

#include "ipconfig/ProfileView.h"
#include "platform/Dialogs.h"
#include "platform/Elevation.h"
#include "platform/Process.h"
#include "text/Decimal.h"
#include "text/Messages.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnelo {

namespace {

// The tool's file name; the command lines name it the same way.
constexpr const char* kNetsh = "netsh.exe";
// A Windows error code: the program needs elevation to start.
constexpr std::uint32_t kErrorElevationRequired = 740;
// The longest line of netsh's own text that goes into the message.
constexpr std::size_t kMaxQuotedLine = 200;

// netsh's "The requested operation requires elevation (Run as administrator)." in English and Korean Windows.
constexpr std::array<std::string_view, 4> kElevationTexts = {"requires elevation", "Run as administrator", "권한 상승",
                                                             "관리자 권한으로"};

bool AsksForElevation(const ProcessOutcome& outcome) {
    // A process that never started is judged by its system error code alone; one that ran is
    // judged by its output, so an exit code of 0 with one of these texts still counts as a failure
    // that asks for rights.
    if (outcome.kind == ProcessOutcome::Kind::NotStarted) {
        return outcome.systemError == kErrorElevationRequired;
    }
    for (const std::string_view text : kElevationTexts) {
        if (outcome.output.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool Succeeded(const ProcessOutcome& outcome) {
    return outcome.kind == ProcessOutcome::Kind::Exited && outcome.exitCode == 0 && !AsksForElevation(outcome);
}

// The first line of netsh's output that says something, cut to a readable length on a character boundary.
std::string FirstLine(const std::string& output) {
    constexpr std::string_view blanks = " \t\r\n";
    std::size_t start = 0;
    // Lines end at CR or LF; a CRLF pair yields an empty line between the two, which is skipped as
    // blank.
    while (start < output.size()) {
        std::size_t end = output.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            end = output.size();
        }
        const std::size_t first = output.find_first_not_of(blanks, start);
        if (first != std::string::npos && first < end) {
            // The line is trimmed of blanks at both ends; its last non-blank lies within this line
            // because its first one does.
            std::string line = output.substr(first, output.find_last_not_of(blanks, end - 1) + 1 - first);
            if (line.size() > kMaxQuotedLine) {
                std::size_t cut = kMaxQuotedLine;
                // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back
                // until it falls before a character's first byte: a line whose bytes at index 198
                // to 200 form one three-byte character is cut to its first 198 bytes.
                while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) {
                    --cut;
                }
                line = line.substr(0, cut) + "...";
            }
            return line;
        }
        start = end + 1;
    }
    return {};
}

std::string DescribeFailure(const ProcessOutcome& outcome) {
    // A request for rights is named before the kind is looked at, whatever the exit code.
    if (AsksForElevation(outcome)) {
        return "관리자 권한이 필요합니다.";
    }
    switch (outcome.kind) {
    case ProcessOutcome::Kind::Exited: {
        std::string text = "netsh가 실패했습니다(종료 코드 " + Decimal(outcome.exitCode) + ").";
        if (const std::string line = FirstLine(outcome.output); !line.empty()) {
            text += "\n    " + line;
        }
        return text;
    }
    case ProcessOutcome::Kind::StillRunning:
        return "netsh가 30초 안에 끝나지 않았습니다.";
    case ProcessOutcome::Kind::NotStarted: {
        // One line of the list: the system's text follows the sentence on it.
        std::string text =
            SystemErrorMessage("netsh를 실행할 수 없습니다.", FirstLine(outcome.output), outcome.systemError, {});
        // Blank lines from SystemErrorMessage become single spaces, so each step's failure stays
        // on one line of the list.
        for (std::size_t at = text.find("\n\n"); at != std::string::npos; at = text.find("\n\n")) {
            text.replace(at, 2, " ");
        }
        return text;
    }
    case ProcessOutcome::Kind::TooLong:
        return "명령줄이 너무 길어 실행하지 않았습니다. 입력한 값을 확인하십시오.";
    }
    return {};
}

std::string_view StepLabel(ApplyStep step) {
    switch (step) {
    case ApplyStep::Dns:
        return "DNS 서버";
    case ApplyStep::SecondaryDns:
        return "보조 DNS 서버";
    case ApplyStep::Address:
        return "IP 주소";
    }
    return {};
}

ApplyOutcome Stopped(ApplyOutcome::Kind kind, std::string problem) {
    ApplyOutcome outcome;
    outcome.kind = kind;
    outcome.problem = std::move(problem);
    return outcome;
}

} // namespace

ApplyOutcome RunApplyRequest(const CheckedRequest& request, IProcessRunner& runner) {
    ApplyOutcome outcome;
    outcome.kind = ApplyOutcome::Kind::Ran;
    // Every step runs, in the order NetshSteps gives, even after an earlier one failed; each
    // outcome is kept with its step.
    for (const NetshStep& step : NetshSteps(request)) {
        outcome.steps.push_back({step.step, runner.RunHidden(kNetsh, step.commandLine)});
    }
    return outcome;
}

ApplyOutcome ApplyWithRights(const ApplyRequest& request, IProcessRunner& runner, IElevation& elevation) {
    const RequestCheck check = CheckRequest(request);
    // The check runs before any elevation, so a refused value is reported without asking the user
    // for rights.
    if (!check.request) {
        return Stopped(ApplyOutcome::Kind::Refused, check.refusal);
    }
    if (elevation.Elevated()) {
        return RunApplyRequest(*check.request, runner);
    }
    // With DHCP the address fields play no part; whatever they hold stays here.
    ApplyRequest job = request;
    if (job.values.UseDHCP) {
        job.values = Profile{};
    }
    ElevatedRun run = elevation.RunElevated(EncodeRequest(job));
    // Only an answer from the elevated copy goes on to be decoded; a cancelled prompt and a failed
    // start each stop here with their own kind.
    switch (run.kind) {
    case ElevatedRun::Kind::Cancelled:
        return Stopped(ApplyOutcome::Kind::RightsRefused, {});
    case ElevatedRun::Kind::Failed:
        return Stopped(ApplyOutcome::Kind::NotRun, std::move(run.problem));
    case ElevatedRun::Kind::Answered:
        break;
    }
    if (auto outcome = DecodeOutcome(run.answer)) {
        return std::move(*outcome);
    }
    return Stopped(ApplyOutcome::Kind::NotRun,
                   "관리자 권한으로 실행한 IP Tarnelo의 응답을 읽을 수 없습니다.\n\n다시 적용하십시오.");
}

bool Applied(const ApplyOutcome& outcome) {
    // An outcome with no steps at all does not count as applied.
    return outcome.kind == ApplyOutcome::Kind::Ran && !outcome.steps.empty() &&
           std::ranges::all_of(outcome.steps, [](const StepOutcome& step) { return Succeeded(step.process); });
}

std::string FailureMessage(const ApplyOutcome& outcome) {
    switch (outcome.kind) {
    case ApplyOutcome::Kind::RightsRefused:
        return "관리자 권한을 받지 못해서 아무것도 적용하지 않았습니다.\n\n다시 적용하고, 사용자 계정 컨트롤 창에서 "
               "[예]를 누르십시오.";
    case ApplyOutcome::Kind::Refused:
        return outcome.problem;
    case ApplyOutcome::Kind::NotRun:
        return "프로파일을 적용하지 못했습니다.\n\n" + outcome.problem;
    case ApplyOutcome::Kind::Ran:
        break;
    }
    // When some steps took, the connection is now part old, part new: every step is named with how it went.
    const bool someTook =
        std::ranges::any_of(outcome.steps, [](const StepOutcome& step) { return Succeeded(step.process); });
    // With at least one step taken, the steps that succeeded are listed as applied too, so the
    // user sees which settings changed.
    std::string message = someTook ? "프로파일을 일부만 적용했습니다.\n" : "프로파일을 적용하지 못했습니다.\n";
    bool elevationAsked = false;
    for (const StepOutcome& step : outcome.steps) {
        const bool took = Succeeded(step.process);
        if (took && !someTook) {
            continue;
        }
        message += "\n";
        message += StepLabel(step.step);
        message += ": " + (took ? std::string("적용했습니다.") : DescribeFailure(step.process));
        elevationAsked = elevationAsked || AsksForElevation(step.process);
    }
    // The advice to run with rights is given when any listed step failed for lack of them.
    if (elevationAsked) {
        message += "\n\nIP Tarnelo를 [관리자 권한으로 실행]한 뒤 다시 적용하십시오.";
    } else {
        message += "\n\n값과 네트워크 연결을 확인한 뒤 다시 적용하십시오.";
    }
    return message;
}

void ShowApplyOutcome(const ApplyOutcome& outcome, IDialogs& dialogs) {
    // A full success shows nothing.
    if (Applied(outcome)) {
        return;
    }
    // Rights not given is the user's own choice, not a failure.
    if (outcome.kind == ApplyOutcome::Kind::RightsRefused) {
        dialogs.ShowInformation(FailureMessage(outcome));
    } else {
        dialogs.ShowError(FailureMessage(outcome));
    }
}

void ApplyProfile(const IProfileView& view, IProcessRunner& runner, IElevation& elevation, IDialogs& dialogs) {
    ShowApplyOutcome(ApplyWithRights(RequestShownIn(view), runner, elevation), dialogs);
}

std::string AnswerElevatedJob(std::string_view job, const std::vector<std::string>& connections,
                              IProcessRunner& runner) {
    const std::optional<ApplyRequest> request = DecodeRequest(job);
    if (!request) {
        return EncodeOutcome(Stopped(ApplyOutcome::Kind::Refused,
                                     "관리자 권한으로 실행한 IP Tarnelo가 넘겨받은 설정을 읽을 수 없어서 "
                                     "아무것도 적용하지 않았습니다.\n\n다시 적용하십시오."));
    }
    // The connection is matched against the list handed in before the values are checked, so a
    // name not on this system is refused without running netsh.
    if (auto refusal = ConnectionRefusal(request->connection, connections)) {
        return EncodeOutcome(Stopped(ApplyOutcome::Kind::Refused, std::move(*refusal)));
    }
    const RequestCheck check = CheckRequest(*request);
    if (!check.request) {
        return EncodeOutcome(Stopped(ApplyOutcome::Kind::Refused, check.refusal));
    }
    // Every path returns an encoded outcome, so the copy that asked always has an answer to
    // decode.
    return EncodeOutcome(RunApplyRequest(*check.request, runner));
}

} // namespace tarnelo
