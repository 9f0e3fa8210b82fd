#include "ipconfig/ProfileApplication.h"

#include "ipconfig/ProfileView.h"
#include "platform/Dialogs.h"
#include "platform/Process.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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

// The connection name goes in double quotes; the field texts go as typed, unquoted and untrimmed.
std::string DnsCommand(const IProfileView& view) {
    if (view.AutoChecked()) {
        return "netsh.exe interface ip set dns \"" + view.ConnectionText() + "\" source=dhcp";
    }
    return "netsh.exe interface ip set dns \"" + view.ConnectionText() + "\" static " +
           view.FieldText(AddressField::PrimaryDNS) + " primary";
}

std::string AddressCommand(const IProfileView& view) {
    if (view.AutoChecked()) {
        return "netsh.exe interface ip set address \"" + view.ConnectionText() + "\" source=dhcp";
    }
    // The closing 1 is the gateway metric.
    return "netsh.exe interface ip set address \"" + view.ConnectionText() + "\" static " +
           view.FieldText(AddressField::IPAddress) + " " + view.FieldText(AddressField::SubnetMask) + " " +
           view.FieldText(AddressField::Gateway) + " 1";
}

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

} // namespace

void ApplyProfile(const IProfileView& view, IProcessRunner& runner, IDialogs& dialogs) {
    const ProcessOutcome dns = runner.RunHidden(kNetsh, DnsCommand(view));
    const ProcessOutcome address = runner.RunHidden(kNetsh, AddressCommand(view));
    if (Succeeded(dns) && Succeeded(address)) {
        return;
    }

    std::string message = "프로파일을 적용하지 못했습니다.\n";
    if (!Succeeded(dns)) {
        message += "\nDNS 서버: " + DescribeFailure(dns);
    }
    if (!Succeeded(address)) {
        message += "\nIP 주소: " + DescribeFailure(address);
    }
    if (AsksForElevation(dns) || AsksForElevation(address)) {
        message += "\n\n프로그램을 관리자 권한으로 실행한 뒤 다시 적용하십시오.";
    }
    dialogs.ShowError(message);
}

} // namespace tarnelo
