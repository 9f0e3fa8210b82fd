/*
 * Tests ApplyProfile, which turns the view's profile into netsh commands and reports the result
 * through dialogs. The commands run through the runner directly, or, without rights, in a copy
 * reached through the elevation object. Every step runs even after one fails: the DNS server, the
 * secondary DNS server when one is given, then the address. Afterwards one error names each step
 * and what became of it, or no error appears when all took. The same failure table is replayed
 * through the copy and must give identical text. Other tests cover elevated runs that give no
 * outcome, address checks made before the prompt, and DHCP requests that carry no field text.
 */
#include "ipconfig/ProfileApplication.h"

#include "ApplyFakes.h"
#include "ProfileFakes.h"
#include "platform/Process.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace tarnelo {
namespace {

using apply_fakes::FakeElevation;
using apply_fakes::FakeRunner;
using profile_fakes::FakeDialogs;
using profile_fakes::FakeProfileView;
using Kind = ProcessOutcome::Kind;

// Builds an outcome with no output. A process still running reports exit code 259, the value
// Windows reports for a process that has not ended; every other kind reports 0.
ProcessOutcome Outcome(Kind kind, std::uint32_t systemError = 0) {
    ProcessOutcome outcome;
    outcome.kind = kind;
    outcome.exitCode = kind == Kind::StillRunning ? 259 : 0;
    outcome.systemError = systemError;
    return outcome;
}

// The secondary DNS field holds this where DHCP is checked; it must never reach netsh then.
constexpr const char* kSecondaryDns = "203.0.113.99";

// netsh's lines for each profile are in the table of tests/ApplyCases.h (apply_paths_test.cpp); here, what becomes
// of them.

struct FailureCase {
    const char* name;
    ProcessOutcome dns, address;
    // The expected text uses the heading "일부만 적용" when one step took and "적용하지 못했습니다" when both
    // failed. Quoted netsh output is its first non-blank line, trimmed and indented four spaces,
    // and later lines are dropped.
    std::string expected; // the one message, or empty for none
};

// Elevation is recognised from netsh's own text, in English or in Korean, whatever its exit code.
const std::string kElevationEnglish = "The requested operation requires elevation (Run as administrator).\r\n";
const std::string kElevationKorean = "요청한 작업을 수행하려면 권한 상승이 필요합니다.\r\n";
// Longer than the part of netsh's text that is quoted, with a three-byte character across the cut.
const std::string kLongLine = std::string(199, 'x') + "가나다";

// Exit codes print unsigned, so 0xFFFFFFFF shows as 4294967295. System error 740 at start gives
// the rights message, while other system errors are quoted by number. The long line's quote keeps
// the 199 x's and drops the whole three-byte character rather than splitting it.
const FailureCase kFailureCases[] = {
    {"BothSucceed", FakeRunner::Exited(0, "Ok.\r\n"), FakeRunner::Exited(0), ""},
    // One step took and the other did not: the connection is now part old, part new, and each step is named.
    {"DnsExitCode", FakeRunner::Exited(1), FakeRunner::Exited(0),
     "프로파일을 일부만 적용했습니다.\n\nDNS 서버: netsh가 실패했습니다(종료 코드 1).\nIP 주소: 적용했습니다.\n\n"
     "값과 네트워크 연결을 확인한 뒤 다시 적용하십시오."},
    {"AddressExitCodeQuotesNetsh", FakeRunner::Exited(0),
     FakeRunner::Exited(1,
                        "\r\n  The filename, directory name, or volume label syntax is incorrect.  \r\n\r\nmore\r\n"),
     "프로파일을 일부만 적용했습니다.\n\nDNS 서버: 적용했습니다.\nIP 주소: netsh가 실패했습니다(종료 코드 1).\n"
     "    The filename, directory name, or volume label syntax is incorrect.\n\n"
     "값과 네트워크 연결을 확인한 뒤 다시 적용하십시오."},
    {"LargeExitCodeIsUnsigned", FakeRunner::Exited(0xFFFFFFFFu), FakeRunner::Exited(1),
     "프로파일을 적용하지 못했습니다.\n\nDNS 서버: netsh가 실패했습니다(종료 코드 4294967295).\n"
     "IP 주소: netsh가 실패했습니다(종료 코드 1).\n\n값과 네트워크 연결을 확인한 뒤 다시 적용하십시오."},
    {"DnsNoAnswer", Outcome(Kind::StillRunning), FakeRunner::Exited(0),
     "프로파일을 일부만 적용했습니다.\n\nDNS 서버: netsh가 30초 안에 끝나지 않았습니다.\nIP 주소: 적용했습니다.\n\n"
     "값과 네트워크 연결을 확인한 뒤 다시 적용하십시오."},
    {"AddressNotStarted", FakeRunner::Exited(0), Outcome(Kind::NotStarted, 2),
     "프로파일을 일부만 적용했습니다.\n\nDNS 서버: 적용했습니다.\nIP 주소: netsh를 실행할 수 없습니다. (시스템 오류 "
     "2)\n\n값과 네트워크 연결을 확인한 뒤 다시 적용하십시오."},
    {"AddressTooLong", Outcome(Kind::TooLong), Outcome(Kind::TooLong),
     "프로파일을 적용하지 못했습니다.\n\nDNS 서버: 명령줄이 너무 길어 실행하지 않았습니다. 입력한 값을 확인하십시오.\n"
     "IP 주소: 명령줄이 너무 길어 실행하지 않았습니다. 입력한 값을 확인하십시오.\n\n"
     "값과 네트워크 연결을 확인한 뒤 다시 적용하십시오."},
    {"BothFailInOrder", Outcome(Kind::NotStarted, 5), Outcome(Kind::StillRunning),
     "프로파일을 적용하지 못했습니다.\n\nDNS 서버: netsh를 실행할 수 없습니다. (시스템 오류 5)\n"
     "IP 주소: netsh가 30초 안에 끝나지 않았습니다.\n\n값과 네트워크 연결을 확인한 뒤 다시 적용하십시오."},
    {"ElevationEnglishBoth", FakeRunner::Exited(1, kElevationEnglish), FakeRunner::Exited(1, kElevationEnglish),
     "프로파일을 적용하지 못했습니다.\n\nDNS 서버: 관리자 권한이 필요합니다.\nIP 주소: 관리자 권한이 필요합니다.\n\n"
     "IP Tarnelo를 [관리자 권한으로 실행]한 뒤 다시 적용하십시오."},
    {"ElevationKorean", FakeRunner::Exited(0), FakeRunner::Exited(1, kElevationKorean),
     "프로파일을 일부만 적용했습니다.\n\nDNS 서버: 적용했습니다.\nIP 주소: 관리자 권한이 필요합니다.\n\n"
     "IP Tarnelo를 [관리자 권한으로 실행]한 뒤 다시 적용하십시오."},
    // Whatever its exit code, a netsh that asks for elevation has changed nothing.
    {"ElevationDespiteExitZero", FakeRunner::Exited(0, kElevationEnglish), FakeRunner::Exited(0),
     "프로파일을 일부만 적용했습니다.\n\nDNS 서버: 관리자 권한이 필요합니다.\nIP 주소: 적용했습니다.\n\n"
     "IP Tarnelo를 [관리자 권한으로 실행]한 뒤 다시 적용하십시오."},
    {"ElevationRefusedAtStart", Outcome(Kind::NotStarted, 740), FakeRunner::Exited(2),
     "프로파일을 적용하지 못했습니다.\n\nDNS 서버: 관리자 권한이 필요합니다.\n"
     "IP 주소: netsh가 실패했습니다(종료 코드 2).\n\n"
     "IP Tarnelo를 [관리자 권한으로 실행]한 뒤 다시 적용하십시오."},
    {"LongNetshLineIsCutOnACharacter", FakeRunner::Exited(1, kLongLine), FakeRunner::Exited(2),
     "프로파일을 적용하지 못했습니다.\n\nDNS 서버: netsh가 실패했습니다(종료 코드 1).\n    " + std::string(199, 'x') +
         "...\nIP 주소: netsh가 실패했습니다(종료 코드 2).\n\n값과 네트워크 연결을 확인한 뒤 다시 적용하십시오."},
};

class FailureMessage : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailureMessage, NamesEachFailedStepOnceAfterBothRan) {
    const FailureCase& c = GetParam();
    FakeProfileView view;
    view.SetConnectionItems({"LAN"});
    view.SetConnectionIndex(0);
    // With DHCP checked there are exactly two steps, DNS then address, so each case's two outcomes
    // are enough.
    view.autoChecked = true;
    FakeRunner runner;
    // The runner hands out outcomes in call order: the first for the DNS step, the second for the
    // address.
    runner.outcomes = {c.dns, c.address};
    FakeDialogs dialogs;
    FakeElevation elevated;

    ApplyProfile(view, runner, elevated, dialogs);

    EXPECT_EQ(runner.commands.size(), 2u) << "the address runs whatever became of the DNS server";
    // Failures are reported only through errors; the messages list stays empty.
    EXPECT_TRUE(dialogs.messages.empty());
    if (c.expected.empty()) {
        EXPECT_TRUE(dialogs.errors.empty());
    } else {
        // Exactly one error holding the whole text, never one dialog per step.
        EXPECT_EQ(dialogs.errors, std::vector<std::string>{c.expected});
    }
}

INSTANTIATE_TEST_SUITE_P(ProfileApplication, FailureMessage, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With a secondary DNS server there are three steps; the one that failed is named among those that took.
TEST(ApplyOutcomeMessage, NamesTheSecondaryDnsServersStepAmongThree) {
    FakeProfileView view;
    view.SetConnectionItems({"LAN"});
    view.SetConnectionIndex(0);
    view.autoChecked = false;
    // Fields in order: address, subnet mask, gateway, primary DNS and secondary DNS; a non-empty
    // secondary DNS adds a third step.
    view.fields = {"192.0.2.10", "255.255.255.0", "192.0.2.1", "192.0.2.53", "192.0.2.54"};
    FakeRunner runner;
    // Outcomes go to DNS, secondary DNS and address in that order, so only the secondary step
    // fails.
    runner.outcomes = {FakeRunner::Exited(0), FakeRunner::Exited(1, "이미 있습니다.\r\n"), FakeRunner::Exited(0)};
    FakeElevation elevated;
    FakeDialogs dialogs;

    ApplyProfile(view, runner, elevated, dialogs);

    EXPECT_EQ(runner.commands.size(), 3u);
    // Steps are listed in the order they ran, with netsh's line quoted under the one that failed.
    EXPECT_EQ(dialogs.errors, std::vector<std::string>{"프로파일을 일부만 적용했습니다.\n\nDNS 서버: 적용했습니다.\n"
                                                       "보조 DNS 서버: netsh가 실패했습니다(종료 코드 1).\n"
                                                       "    이미 있습니다.\nIP 주소: 적용했습니다.\n\n"
                                                       "값과 네트워크 연결을 확인한 뒤 다시 적용하십시오."});
}

// What the copy's netsh runs came to reaches the window whole: the same message as a direct Apply's.
TEST(ApplyWithoutRights, TheCopysOutcomeShowsAsADirectApplysWould) {
    for (const FailureCase& c : kFailureCases) {
        SCOPED_TRACE(c.name);
        FakeProfileView view;
        view.SetConnectionItems({"LAN"});
        view.SetConnectionIndex(0);
        view.autoChecked = true;
        FakeRunner here;
        FakeRunner copy;
        // The copy's runner gets the table's outcomes; its command count below shows the fake
        // elevation routes the copy's netsh calls to it.
        copy.outcomes = {c.dns, c.address};
        FakeElevation elevation = FakeElevation::WithCopy({"LAN"}, copy);
        FakeDialogs dialogs;

        ApplyProfile(view, here, elevation, dialogs);

        EXPECT_EQ(copy.commands.size(), 2u);
        EXPECT_TRUE(dialogs.messages.empty());
        // Whatever the copy reports must produce the same text a direct run would.
        EXPECT_EQ(dialogs.errors,
                  c.expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.expected});
    }
}

// Three ways the elevated run can end without netsh outcomes. A declined prompt gives an
// informational message, not an error. A copy that failed to start has its own text shown under
// the "not applied" heading. An answer that cannot be read gives a fixed error.
TEST(ApplyWithoutRights, ARunThatGaveNoOutcomeSaysWhyAndRunsNothing) {
    const struct {
        const char* name;
        ElevatedRun run;
        std::vector<std::string> messages, errors;
    } cases[] = {
        {"PromptRefused",
         {ElevatedRun::Kind::Cancelled, {}, {}},
         {"관리자 권한을 받지 못해서 아무것도 적용하지 않았습니다.\n\n다시 적용하고, 사용자 계정 컨트롤 창에서 [예]를 "
          "누르십시오."},
         {}},
        {"CopyNotStarted",
         {ElevatedRun::Kind::Failed, {}, "IP Tarnelo를 관리자 권한으로 실행할 수 없습니다.\n\n다시 적용하십시오."},
         {},
         {"프로파일을 적용하지 못했습니다.\n\nIP Tarnelo를 관리자 권한으로 실행할 수 없습니다.\n\n다시 적용하십시오."}},
        {"AnswerGarbled",
         {ElevatedRun::Kind::Answered, "3:abc", {}},
         {},
         {"프로파일을 적용하지 못했습니다.\n\n관리자 권한으로 실행한 IP Tarnelo의 응답을 읽을 수 없습니다.\n\n다시 "
          "적용하십시오."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeProfileView view;
        view.SetConnectionItems({"LAN"});
        view.SetConnectionIndex(0);
        // Static values are given, so the job would carry them if it were sent.
        view.fields = {"10.0.0.5", "255.0.0.0", "10.0.0.1", "10.0.0.2", ""};
        FakeRunner runner;
        FakeElevation elevation;
        // Not elevated, so ApplyProfile must go through the elevation object, which records
        // exactly one job, while the local runner stays unused.
        elevation.elevated = false;
        elevation.run = c.run;
        FakeDialogs dialogs;

        ApplyProfile(view, runner, elevation, dialogs);

        EXPECT_TRUE(runner.commands.empty());
        EXPECT_EQ(elevation.jobs.size(), 1u);
        EXPECT_EQ(dialogs.messages, c.messages);
        EXPECT_EQ(dialogs.errors, c.errors);
        // No field is rewritten, whatever the run's outcome.
        EXPECT_EQ(view.fields[0], "10.0.0.5") << "the window is left as it was";
    }
}

// Values that the copy would refuse are refused before the user is asked for rights; with them, direct as typed.
TEST(ApplyWithoutRights, AValueThatIsNoAddressIsRefusedBeforeThePrompt) {
    const struct {
        std::size_t field;
        const char* text;
        const char* label;
    } cases[] = {
        {0, "10.0.0.5 255.0.0.0", "IP 주소"},
        {1, "255.255.255.0\"", "서브넷 마스크"},
        {0, "010.0.0.5", "IP 주소"},
        {2, "10.0.0.1 & calc", "기본 게이트웨이"},
        {3, "dns.example.invalid", "기본 설정 DNS 서버"},
        {4, "10.0.0.256", "보조 DNS 서버"},
    };
    // Each case spoils one field: two addresses in one, a stray quote, a leading zero, shell text,
    // a name, or an octet above 255. The error quotes that field's label.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FakeProfileView view;
        view.SetConnectionItems({"LAN"});
        view.SetConnectionIndex(0);
        // An empty secondary DNS passes the check; only the spoiled field may stop the job.
        view.fields = {"10.0.0.5", "255.0.0.0", "10.0.0.1", "10.0.0.2", ""};
        view.fields[c.field] = c.text;
        FakeRunner runner;
        FakeElevation elevation;
        elevation.elevated = false;
        FakeDialogs dialogs;

        ApplyProfile(view, runner, elevation, dialogs);

        // The check happens before any job is made, so the user is never prompted for rights over
        // a bad value.
        EXPECT_TRUE(elevation.jobs.empty()) << "no prompt";
        EXPECT_TRUE(runner.commands.empty());
        EXPECT_EQ(dialogs.errors, std::vector<std::string>{std::string("'") + c.label +
                                                           "' 칸의 값이 IPv4 주소(예: 192.168.0.1)가 아니어서 아무것도 "
                                                           "적용하지 않았습니다. 값을 고친 뒤 다시 적용하십시오."});
    }
}

// With DHCP the fields play no part, so what they still hold neither travels nor stops the job.
TEST(ApplyWithoutRights, DhcpSendsNoFieldText) {
    FakeProfileView view;
    view.SetConnectionItems({"LAN"});
    view.SetConnectionIndex(0);
    view.autoChecked = true;
    // Leftover texts in the address and secondary DNS fields while DHCP is checked.
    view.fields = {"left over", "", "", "", kSecondaryDns};
    FakeRunner here;
    FakeRunner copy;
    FakeElevation elevation = FakeElevation::WithCopy({"LAN"}, copy);
    FakeDialogs dialogs;

    ApplyProfile(view, here, elevation, dialogs);

    ASSERT_EQ(elevation.jobs.size(), 1u);
    // The decoded request holds only the connection and a default Profile, so the leftover texts
    // were not sent to the copy.
    EXPECT_EQ(DecodeRequest(elevation.jobs[0]), (ApplyRequest{"LAN", Profile{}}));
    // Both steps set source=dhcp, with the connection name in quotes.
    EXPECT_EQ(copy.commands, (std::vector<std::string>{R"(netsh.exe interface ip set dns "LAN" source=dhcp)",
                                                       R"(netsh.exe interface ip set address "LAN" source=dhcp)"}));
    EXPECT_TRUE(dialogs.errors.empty());
}

} // namespace
} // namespace tarnelo
