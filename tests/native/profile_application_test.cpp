#include "ipconfig/ProfileApplication.h"

#include "ProfileFakes.h"
#include "platform/Process.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace tarnelo {
namespace {

using profile_fakes::FakeDialogs;
using profile_fakes::FakeProfileView;
using Kind = ProcessOutcome::Kind;

// Records the tools and command lines and answers each with the next outcome (a clean exit when none is left).
class FakeRunner final : public IProcessRunner {
public:
    std::vector<std::string> tools;
    std::vector<std::string> commands;
    std::deque<ProcessOutcome> outcomes;

    ProcessOutcome RunHidden(const std::string& tool, const std::string& commandLine) override {
        tools.push_back(tool);
        commands.push_back(commandLine);
        if (outcomes.empty()) {
            return Exited(0);
        }
        ProcessOutcome outcome = outcomes.front();
        outcomes.pop_front();
        return outcome;
    }
    bool StartHidden(const std::string&, const std::string&) override {
        ADD_FAILURE() << "applying a profile waits for every command";
        return false;
    }

    static ProcessOutcome Exited(std::uint32_t code, std::string output = {}) {
        return {Kind::Exited, code, 0, std::move(output)};
    }
};

ProcessOutcome Outcome(Kind kind, std::uint32_t systemError = 0) {
    ProcessOutcome outcome;
    outcome.kind = kind;
    outcome.exitCode = kind == Kind::StillRunning ? 259 : 0;
    outcome.systemError = systemError;
    return outcome;
}

// The secondary DNS field holds this in every case; it must never reach netsh.
constexpr const char* kSecondaryDns = "203.0.113.99";

struct CommandCase {
    const char* name;
    bool dhcp;
    std::vector<std::string> connections; // the first is selected; none means no selection
    std::string address, mask, gateway, primaryDns;
    std::string expectedDns, expectedAddress;
};

const CommandCase kCommandCases[] = {
    {"Dhcp",
     true,
     {"LAN"},
     "10.0.0.5",
     "255.0.0.0",
     "10.0.0.1",
     "10.0.0.2",
     R"(netsh.exe interface ip set dns "LAN" source=dhcp)",
     R"(netsh.exe interface ip set address "LAN" source=dhcp)"},
    {"Static",
     false,
     {"LAN"},
     "192.168.0.10",
     "255.255.255.0",
     "192.168.0.1",
     "168.126.63.1",
     R"(netsh.exe interface ip set dns "LAN" static 168.126.63.1 primary)",
     R"(netsh.exe interface ip set address "LAN" static 192.168.0.10 255.255.255.0 192.168.0.1 1)"},
    {"ConnectionNameWithBlanksAndHangul",
     false,
     {"로컬 영역 연결 2", "LAN"},
     "10.1.2.3",
     "255.255.0.0",
     "10.1.0.1",
     "10.1.0.2",
     R"(netsh.exe interface ip set dns "로컬 영역 연결 2" static 10.1.0.2 primary)",
     R"(netsh.exe interface ip set address "로컬 영역 연결 2" static 10.1.2.3 255.255.0.0 10.1.0.1 1)"},
    {"NoConnectionSelected",
     true,
     {},
     "",
     "",
     "",
     "",
     R"(netsh.exe interface ip set dns "" source=dhcp)",
     R"(netsh.exe interface ip set address "" source=dhcp)"},
    {"EmptyFieldsLeaveRunsOfBlanks",
     false,
     {"LAN"},
     "",
     "",
     "",
     "",
     R"(netsh.exe interface ip set dns "LAN" static  primary)",
     R"(netsh.exe interface ip set address "LAN" static    1)"},
    {"FieldsGoAsTyped",
     false,
     {"LAN"},
     " 10.0.0.5",
     "255.255.255.0 ",
     "gate\"way",
     "dns server",
     R"(netsh.exe interface ip set dns "LAN" static dns server primary)",
     R"(netsh.exe interface ip set address "LAN" static  10.0.0.5 255.255.255.0  gate"way 1)"},
};

class CommandLines : public ::testing::TestWithParam<CommandCase> {};

// The values come from the controls as they stand, so edits that were never saved are what netsh gets.
TEST_P(CommandLines, AreComposedFromTheViewDnsFirst) {
    const CommandCase& c = GetParam();
    FakeProfileView view;
    view.SetConnectionItems(c.connections);
    view.SetConnectionIndex(c.connections.empty() ? -1 : 0);
    view.autoChecked = c.dhcp;
    view.fields = {c.address, c.mask, c.gateway, c.primaryDns, kSecondaryDns};
    FakeRunner runner;
    FakeDialogs dialogs;

    ApplyProfile(view, runner, dialogs);

    EXPECT_EQ(runner.commands, (std::vector<std::string>{c.expectedDns, c.expectedAddress}));
    EXPECT_EQ(runner.tools, (std::vector<std::string>{"netsh.exe", "netsh.exe"}));
    for (const std::string& command : runner.commands) {
        EXPECT_EQ(command.find(kSecondaryDns), std::string::npos) << command;
    }
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(ProfileApplication, CommandLines, ::testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    ProcessOutcome dns, address;
    std::string expected; // the one message, or empty for none
};

const std::string kElevationEnglish = "The requested operation requires elevation (Run as administrator).\r\n";
const std::string kElevationKorean = "요청한 작업을 수행하려면 권한 상승이 필요합니다.\r\n";
// Longer than the part of netsh's text that is quoted, with a three-byte character across the cut.
const std::string kLongLine = std::string(199, 'x') + "가나다";

const FailureCase kFailureCases[] = {
    {"BothSucceed", FakeRunner::Exited(0, "Ok.\r\n"), FakeRunner::Exited(0), ""},
    {"DnsExitCode", FakeRunner::Exited(1), FakeRunner::Exited(0),
     "프로파일을 적용하지 못했습니다.\n\nDNS 서버: netsh가 실패했습니다 (종료 코드 1)."},
    {"AddressExitCodeQuotesNetsh", FakeRunner::Exited(0),
     FakeRunner::Exited(1,
                        "\r\n  The filename, directory name, or volume label syntax is incorrect.  \r\n\r\nmore\r\n"),
     "프로파일을 적용하지 못했습니다.\n\nIP 주소: netsh가 실패했습니다 (종료 코드 1).\n"
     "    The filename, directory name, or volume label syntax is incorrect."},
    {"LargeExitCodeIsUnsigned", FakeRunner::Exited(0xFFFFFFFFu), FakeRunner::Exited(0),
     "프로파일을 적용하지 못했습니다.\n\nDNS 서버: netsh가 실패했습니다 (종료 코드 4294967295)."},
    {"DnsNoAnswer", Outcome(Kind::StillRunning), FakeRunner::Exited(0),
     "프로파일을 적용하지 못했습니다.\n\nDNS 서버: netsh가 30초 안에 끝나지 않았습니다."},
    {"AddressNotStarted", FakeRunner::Exited(0), Outcome(Kind::NotStarted, 2),
     "프로파일을 적용하지 못했습니다.\n\nIP 주소: netsh.exe를 실행할 수 없습니다 (시스템 오류 2)."},
    {"AddressTooLong", FakeRunner::Exited(0), Outcome(Kind::TooLong),
     "프로파일을 적용하지 못했습니다.\n\nIP 주소: 명령줄이 너무 길어 실행하지 않았습니다. 입력한 값을 확인하십시오."},
    {"BothFailInOrder", Outcome(Kind::NotStarted, 5), Outcome(Kind::StillRunning),
     "프로파일을 적용하지 못했습니다.\n\nDNS 서버: netsh.exe를 실행할 수 없습니다 (시스템 오류 5).\n"
     "IP 주소: netsh가 30초 안에 끝나지 않았습니다."},
    {"ElevationEnglishBoth", FakeRunner::Exited(1, kElevationEnglish), FakeRunner::Exited(1, kElevationEnglish),
     "프로파일을 적용하지 못했습니다.\n\nDNS 서버: 관리자 권한이 필요합니다.\nIP 주소: 관리자 권한이 필요합니다.\n\n"
     "프로그램을 관리자 권한으로 실행한 뒤 다시 적용하십시오."},
    {"ElevationKorean", FakeRunner::Exited(0), FakeRunner::Exited(1, kElevationKorean),
     "프로파일을 적용하지 못했습니다.\n\nIP 주소: 관리자 권한이 필요합니다.\n\n"
     "프로그램을 관리자 권한으로 실행한 뒤 다시 적용하십시오."},
    // Whatever its exit code, a netsh that asks for elevation has changed nothing.
    {"ElevationDespiteExitZero", FakeRunner::Exited(0, kElevationEnglish), FakeRunner::Exited(0),
     "프로파일을 적용하지 못했습니다.\n\nDNS 서버: 관리자 권한이 필요합니다.\n\n"
     "프로그램을 관리자 권한으로 실행한 뒤 다시 적용하십시오."},
    {"ElevationRefusedAtStart", Outcome(Kind::NotStarted, 740), FakeRunner::Exited(2),
     "프로파일을 적용하지 못했습니다.\n\nDNS 서버: 관리자 권한이 필요합니다.\n"
     "IP 주소: netsh가 실패했습니다 (종료 코드 2).\n\n"
     "프로그램을 관리자 권한으로 실행한 뒤 다시 적용하십시오."},
    {"LongNetshLineIsCutOnACharacter", FakeRunner::Exited(1, kLongLine), FakeRunner::Exited(0),
     "프로파일을 적용하지 못했습니다.\n\nDNS 서버: netsh가 실패했습니다 (종료 코드 1).\n    " + std::string(199, 'x') +
         "..."},
};

class FailureMessage : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailureMessage, NamesEachFailedStepOnceAfterBothRan) {
    const FailureCase& c = GetParam();
    FakeProfileView view;
    view.SetConnectionItems({"LAN"});
    view.SetConnectionIndex(0);
    view.autoChecked = true;
    FakeRunner runner;
    runner.outcomes = {c.dns, c.address};
    FakeDialogs dialogs;

    ApplyProfile(view, runner, dialogs);

    EXPECT_EQ(runner.commands.size(), 2u) << "the address runs whatever became of the DNS server";
    EXPECT_TRUE(dialogs.messages.empty());
    if (c.expected.empty()) {
        EXPECT_TRUE(dialogs.errors.empty());
    } else {
        EXPECT_EQ(dialogs.errors, std::vector<std::string>{c.expected});
    }
}

INSTANTIATE_TEST_SUITE_P(ProfileApplication, FailureMessage, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarnelo
