#include "ipconfig/ApplyRequest.h"
#include "ipconfig/IPv4.h"
#include "ipconfig/ProfileApplication.h"

#include "ApplyFakes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tarnelo {
namespace {

using apply_fakes::FakeRunner;
using Kind = ProcessOutcome::Kind;

TEST(IPv4, TakesFourDecimalNumbersUpTo255WithoutLeadingZerosAndNothingElse) {
    const struct {
        std::string text;
        std::optional<IPv4> expected;
    } cases[] = {
        {"192.168.0.1", IPv4{{192, 168, 0, 1}}},
        {"0.0.0.0", IPv4{{0, 0, 0, 0}}},
        {"255.255.255.255", IPv4{{255, 255, 255, 255}}},
        {" 1.2.3.4", IPv4{{1, 2, 3, 4}}},
        {"1.2.3.4 \t", IPv4{{1, 2, 3, 4}}},
        {"010.1.2.3", std::nullopt}, // read as octal by some of the system's parsers
        {"1.2.3.00", std::nullopt},
        {"0001.2.3.4", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"256.0.0.1", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1.2.3.4.5", std::nullopt},
        {"1.2.3.", std::nullopt},
        {".1.2.3", std::nullopt},
        {"1..2.3", std::nullopt},
        {"1.2 .3.4", std::nullopt},
        {"1.2.3.4\"", std::nullopt},
        {"1.2.3.4&calc", std::nullopt},
        {"1.2.3.4 & del x", std::nullopt},
        {"1.2.3.-4", std::nullopt},
        {"1.2.3.4\n", std::nullopt},
        {"a.b.c.d", std::nullopt},
        {"１.2.3.4", std::nullopt},
        {std::string("1.2.3.4\0", 8), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseIPv4(c.text), c.expected) << c.text;
    }
    EXPECT_EQ(IPv4({10, 0, 0, 255}).Text(), "10.0.0.255");
}

TEST(IPv4, AMaskIsOnesFromTheTopThenZeros) {
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"255.255.255.0", true},  {"255.255.254.0", true},  {"255.255.255.255", true}, {"0.0.0.0", true},
        {"128.0.0.0", true},      {"255.0.255.0", false},   {"255.255.255.1", false},  {"0.255.255.255", false},
        {"255.255.253.0", false}, {"254.255.255.0", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsContiguousMask(*ParseIPv4(c.text)), c.expected) << c.text;
    }
}

const std::vector<std::string> kConnections = {"LAN", "로컬 영역 연결 2"};

ApplyRequest Static(std::string connection) {
    return {std::move(connection), Profile{false, "192.168.0.10", "255.255.255.0", "192.168.0.1", "168.126.63.1", ""}};
}

// The elevated copy trusts nothing it gets: whatever does not pass runs nothing and is answered with why.
TEST(ElevatedJob, AHostileJobRunsNothingAndIsAnsweredWithWhy) {
    const auto withField = [](std::string Profile::*field, std::string text) {
        ApplyRequest request = Static("LAN");
        request.values.*field = std::move(text);
        return EncodeRequest(request);
    };
    const std::string valid = EncodeRequest(Static("LAN"));
    const struct {
        const char* name;
        std::string job;
        const char* problem; // the start of the answer's problem
    } cases[] = {
        {"ConnectionNotListed", EncodeRequest(Static("Wi-Fi")), "이 컴퓨터에 'Wi-Fi' 네트워크 연결이 없어서"},
        {"ConnectionBreakingItsQuotes", EncodeRequest(Static("LAN\" static 1.2.3.4 & calc & \"")), "이 컴퓨터에"},
        {"ConnectionOfOtherCase", EncodeRequest(Static("lan")), "이 컴퓨터에 'lan'"},
        {"ValueWithASpace", withField(&Profile::IPAddress, "10.0.0.5 255.0.0.0"), "'IP 주소' 칸의 값이"},
        {"ValueWithAQuote", withField(&Profile::SubnetMask, "255.0.0.0\""), "'서브넷 마스크' 칸의 값이"},
        {"ValueWithASecondCommand", withField(&Profile::Gateway, "10.0.0.1 & net user x y /add"),
         "'기본 게이트웨이' 칸의 값이"},
        {"ValueWithALineBreak", withField(&Profile::PrimaryDNS, "10.0.0.2\r\nnetsh"), "'기본 설정 DNS 서버' 칸의 값이"},
        {"SecondaryDnsChecked", withField(&Profile::SecondaryDNS, "x"), "'보조 DNS 서버' 칸의 값이"},
        {"Empty", "", "관리자 권한으로 실행한 IP Tarnelo가 넘겨받은 설정을 읽을 수 없어서"},
        {"Truncated", valid.substr(0, valid.size() - 1),
         "관리자 권한으로 실행한 IP Tarnelo가 넘겨받은 설정을 읽을 수 없어서"},
        {"TrailingBytes", valid + "0:", "관리자 권한으로 실행한 IP Tarnelo가 넘겨받은 설정을 읽을 수 없어서"},
        {"OtherLayout", "17:IPTarnelo-apply-1" + valid.substr(valid.find("3:LAN")),
         "관리자 권한으로 실행한 IP Tarnelo가 넘겨받은 설정을 읽을 수 없어서"},
        {"DhcpFlagNotABit",
         [] {
             std::string job = EncodeRequest(Static("LAN"));
             job.replace(job.find("1:0"), 3, "1:2");
             return job;
         }(),
         "관리자 권한으로 실행한 IP Tarnelo가 넘겨받은 설정을 읽을 수 없어서"},
        {"HugeLength", "99999999999:x", "관리자 권한으로 실행한 IP Tarnelo가 넘겨받은 설정을 읽을 수 없어서"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRunner runner;

        const auto answer = DecodeOutcome(AnswerElevatedJob(c.job, kConnections, runner));

        EXPECT_TRUE(runner.commands.empty());
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->kind, ApplyOutcome::Kind::Refused);
        EXPECT_EQ(answer->problem.rfind(c.problem, 0), 0u) << answer->problem;
    }
}

TEST(ElevatedJob, AJobThatPassesRunsItsLinesAndAnswersEachOutcome) {
    FakeRunner runner;
    runner.outcomes = {FakeRunner::Exited(0, "확인\r\n"), FakeRunner::Exited(1, "요소를 찾을 수 없습니다.\r\n")};

    const auto answer =
        DecodeOutcome(AnswerElevatedJob(EncodeRequest(Static("로컬 영역 연결 2")), kConnections, runner));

    EXPECT_EQ(
        runner.commands,
        (std::vector<std::string>{
            R"(netsh.exe interface ip set dns "로컬 영역 연결 2" static 168.126.63.1 primary validate=no)",
            R"(netsh.exe interface ip set address "로컬 영역 연결 2" static 192.168.0.10 255.255.255.0 192.168.0.1 1)"}));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->kind, ApplyOutcome::Kind::Ran);
    EXPECT_EQ(answer->steps,
              (std::vector<StepOutcome>{{ApplyStep::Dns, FakeRunner::Exited(0, "확인\r\n")},
                                        {ApplyStep::Address, FakeRunner::Exited(1, "요소를 찾을 수 없습니다.\r\n")}}));
}

TEST(PipeMessages, RequestsAndOutcomesComeBackAsSent) {
    const ApplyRequest requests[] = {
        {"", Profile{}},
        {"로컬 영역 연결 2", Profile{false, "1.2.3.4", "", "9:x", std::string("a\0b", 3), "\"\r\n"}},
    };
    for (const ApplyRequest& request : requests) {
        EXPECT_EQ(DecodeRequest(EncodeRequest(request)), request);
    }
    const ApplyOutcome outcomes[] = {
        {ApplyOutcome::Kind::Ran,
         {{ApplyStep::Dns, FakeRunner::Exited(0xFFFFFFFFu, std::string("\0\xFF:12", 5))},
          {ApplyStep::SecondaryDns, {Kind::StillRunning, 259, 0, {}}},
          {ApplyStep::Address, {Kind::TooLong, 0, 0, {}}}},
         {}},
        {ApplyOutcome::Kind::Ran,
         {{ApplyStep::Dns, {Kind::StillRunning, 259, 0, {}}}, {ApplyStep::Address, {Kind::NotStarted, 0, 740, {}}}},
         {}},
        {ApplyOutcome::Kind::RightsRefused, {}, {}},
        {ApplyOutcome::Kind::Refused, {}, "이유"},
        {ApplyOutcome::Kind::NotRun, {}, "이유"},
    };
    for (const ApplyOutcome& outcome : outcomes) {
        EXPECT_EQ(DecodeOutcome(EncodeOutcome(outcome)), outcome);
    }
}

TEST(PipeMessages, AnAnswerThatIsNotExactlyOneOutcomeIsNone) {
    const std::string good =
        EncodeOutcome({ApplyOutcome::Kind::Ran,
                       {{ApplyStep::Dns, FakeRunner::Exited(0)}, {ApplyStep::Address, FakeRunner::Exited(0)}},
                       {}});
    const auto step = [](std::string bytes) { return bytes + "7:address6:exited1:01:00:"; };
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string bytes = good;
        bytes.replace(bytes.find(from), from.size(), to);
        return bytes;
    };
    const std::string cases[] = {
        "",
        good.substr(0, good.size() - 1),
        good + "x",
        replaced("3:ran", "3:run"),
        replaced("6:exited", "6:exitee"),
        replaced("1:0", "1:x"),
        replaced("1:0", "10:4294967296"),
        replaced("19:IPTarnelo-outcome-2", "19:IPTarnelo-outcome-1"),
        replaced("3:dns", "3:dn5"),
        good + "7:address6:exited1:0", // a step cut short
        step(step(good)),              // more steps than an Apply has
    };
    for (const std::string& bytes : cases) {
        EXPECT_EQ(DecodeOutcome(bytes), std::nullopt) << bytes;
    }
}

} // namespace
} // namespace tarnelo
