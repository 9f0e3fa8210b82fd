#include "ipconfig/ProfileApplication.h"

#include "ipconfig/ProfileView.h"
#include "platform/Dialogs.h"
#include "platform/Elevation.h"
#include "platform/Process.h"
#include "text/Fields.h"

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
    while (start < output.size()) {
        std::size_t end = output.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            end = output.size();
        }
        const std::size_t first = output.find_first_not_of(blanks, start);
        if (first != std::string::npos && first < end) {
            std::string line = output.substr(first, output.find_last_not_of(blanks, end - 1) + 1 - first);
            if (line.size() > kMaxQuotedLine) {
                std::size_t cut = kMaxQuotedLine;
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
    if (AsksForElevation(outcome)) {
        return "관리자 권한이 필요합니다.";
    }
    switch (outcome.kind) {
    case ProcessOutcome::Kind::Exited: {
        std::string text = "netsh가 실패했습니다 (종료 코드 " + std::to_string(outcome.exitCode) + ").";
        if (const std::string line = FirstLine(outcome.output); !line.empty()) {
            text += "\n    " + line;
        }
        return text;
    }
    case ProcessOutcome::Kind::StillRunning:
        return "netsh가 30초 안에 끝나지 않았습니다.";
    case ProcessOutcome::Kind::NotStarted:
        return "netsh.exe를 실행할 수 없습니다 (시스템 오류 " + std::to_string(outcome.systemError) + ").";
    case ProcessOutcome::Kind::TooLong:
        return "명령줄이 너무 길어 실행하지 않았습니다. 입력한 값을 확인하십시오.";
    }
    return {};
}

// The outcome's layout on the pipe; another version's answer is refused, not misread.
constexpr std::string_view kOutcomeTag = "IPTarnelo-outcome-1";

constexpr std::array<std::string_view, 4> kOutcomeKinds = {"ran", "rights-refused", "refused", "not-run"};
constexpr std::array<std::string_view, 4> kProcessKinds = {"exited", "still-running", "not-started", "too-long"};

void AppendProcess(std::vector<std::string>& fields, const ProcessOutcome& outcome) {
    fields.emplace_back(kProcessKinds[static_cast<std::size_t>(outcome.kind)]);
    fields.push_back(std::to_string(outcome.exitCode));
    fields.push_back(std::to_string(outcome.systemError));
    fields.push_back(outcome.output);
}

template <std::size_t N>
std::optional<std::size_t> IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::uint32_t> ParseCode(const std::string& text) {
    if (text.empty() || text.size() > 10) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > 0xFFFFFFFFu) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

std::optional<ProcessOutcome> ReadProcess(const std::vector<std::string>& fields, std::size_t at) {
    const auto kind = IndexOf(kProcessKinds, fields[at]);
    const auto exitCode = ParseCode(fields[at + 1]);
    const auto systemError = ParseCode(fields[at + 2]);
    if (!kind || !exitCode || !systemError) {
        return std::nullopt;
    }
    return ProcessOutcome{static_cast<ProcessOutcome::Kind>(*kind), *exitCode, *systemError, fields[at + 3]};
}

ApplyOutcome Stopped(ApplyOutcome::Kind kind, std::string problem) {
    ApplyOutcome outcome;
    outcome.kind = kind;
    outcome.problem = std::move(problem);
    return outcome;
}

} // namespace

ApplyOutcome RunApplyRequest(const ApplyRequest& request, IProcessRunner& runner) {
    ApplyOutcome outcome;
    outcome.kind = ApplyOutcome::Kind::Ran;
    outcome.dns = runner.RunHidden(kNetsh, DnsCommand(request));
    outcome.address = runner.RunHidden(kNetsh, AddressCommand(request));
    return outcome;
}

ApplyOutcome ApplyWithRights(const ApplyRequest& request, IProcessRunner& runner, IElevation& elevation) {
    if (elevation.Elevated()) {
        return RunApplyRequest(request, runner);
    }
    // With DHCP the address fields play no part; whatever they hold stays here.
    ApplyRequest job = request;
    if (job.values.UseDHCP) {
        job.values = Profile{};
    }
    if (auto refusal = ValuesRefusal(job.values)) {
        return Stopped(ApplyOutcome::Kind::Refused, std::move(*refusal));
    }
    ElevatedRun run = elevation.RunElevated(EncodeRequest(job));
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
    return Stopped(ApplyOutcome::Kind::NotRun, "관리자 권한으로 실행한 프로그램의 응답을 읽을 수 없습니다.");
}

bool Applied(const ApplyOutcome& outcome) {
    return outcome.kind == ApplyOutcome::Kind::Ran && Succeeded(outcome.dns) && Succeeded(outcome.address);
}

std::string FailureMessage(const ApplyOutcome& outcome) {
    switch (outcome.kind) {
    case ApplyOutcome::Kind::RightsRefused:
        return "관리자 권한을 받지 못해서 아무것도 적용하지 않았습니다.";
    case ApplyOutcome::Kind::Refused:
        return outcome.problem;
    case ApplyOutcome::Kind::NotRun:
        return "프로파일을 적용하지 못했습니다.\n\n" + outcome.problem;
    case ApplyOutcome::Kind::Ran:
        break;
    }
    std::string message = "프로파일을 적용하지 못했습니다.\n";
    if (!Succeeded(outcome.dns)) {
        message += "\nDNS 서버: " + DescribeFailure(outcome.dns);
    }
    if (!Succeeded(outcome.address)) {
        message += "\nIP 주소: " + DescribeFailure(outcome.address);
    }
    if (AsksForElevation(outcome.dns) || AsksForElevation(outcome.address)) {
        message += "\n\n프로그램을 관리자 권한으로 실행한 뒤 다시 적용하십시오.";
    }
    return message;
}

void ApplyProfile(const IProfileView& view, IProcessRunner& runner, IElevation& elevation, IDialogs& dialogs) {
    const ApplyOutcome outcome = ApplyWithRights(RequestShownIn(view), runner, elevation);
    if (Applied(outcome)) {
        return;
    }
    // Rights not given is the user's own choice, not a failure.
    if (outcome.kind == ApplyOutcome::Kind::RightsRefused) {
        dialogs.ShowMessage(FailureMessage(outcome));
    } else {
        dialogs.ShowError(FailureMessage(outcome));
    }
}

std::string AnswerElevatedJob(std::string_view job, const std::vector<std::string>& connections,
                              IProcessRunner& runner) {
    const std::optional<ApplyRequest> request = DecodeRequest(job);
    if (!request) {
        return EncodeOutcome(
            Stopped(ApplyOutcome::Kind::Refused, "받은 요청을 읽을 수 없어서 아무것도 적용하지 않았습니다."));
    }
    if (auto refusal = RequestRefusal(*request, connections)) {
        return EncodeOutcome(Stopped(ApplyOutcome::Kind::Refused, std::move(*refusal)));
    }
    return EncodeOutcome(RunApplyRequest(*request, runner));
}

std::string EncodeOutcome(const ApplyOutcome& outcome) {
    std::vector<std::string> fields = {
        std::string(kOutcomeTag), std::string(kOutcomeKinds[static_cast<std::size_t>(outcome.kind)]), outcome.problem};
    AppendProcess(fields, outcome.dns);
    AppendProcess(fields, outcome.address);
    return EncodeFields(fields);
}

std::optional<ApplyOutcome> DecodeOutcome(std::string_view bytes) {
    const auto fields = DecodeFields(bytes, 11);
    if (!fields || (*fields)[0] != kOutcomeTag) {
        return std::nullopt;
    }
    const auto kind = IndexOf(kOutcomeKinds, (*fields)[1]);
    const auto dns = ReadProcess(*fields, 3);
    const auto address = ReadProcess(*fields, 7);
    if (!kind || !dns || !address) {
        return std::nullopt;
    }
    return ApplyOutcome{static_cast<ApplyOutcome::Kind>(*kind), *dns, *address, (*fields)[2]};
}

} // namespace tarnelo
