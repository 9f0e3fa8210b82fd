/*
 * Checks that SendMemo builds one "net send" command line from the view's address and memo and
 * starts it through a process runner with net.exe as the tool. The parameterised cases show how
 * the line is built: "net send ", the address, a space, then the memo, with no trimming, quoting
 * or escaping. An empty part therefore leaves a doubled or trailing space, and the view's fields
 * come back unchanged. A last test fills the memo through WorkstationReport and sends it twice,
 * showing that the report's line breaks reach the command and that each call starts its own
 * process.
 */
#include "conflict/NetSend.h"
#include "conflict/WorkstationReport.h"
#include "native/ConflictFakes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace tarnelo {
namespace {

using ::testing::ElementsAre;

// One row of the table: label becomes the generated test's name, and commandLine is the exact text
// the runner must be asked to start.
struct SendCase {
    const char* label;
    std::string address;
    std::string memo;
    std::string commandLine;
};

class NetSendTest : public ::testing::TestWithParam<SendCase> {};

TEST_P(NetSendTest, JoinsAddressAndMemoAsTheyStand) {
    fakes::CallLog log;
    fakes::TraceView view(log);
    view.address = GetParam().address;
    view.memo = GetParam().memo;
    fakes::ProcessRunner runner;
    SendMemo(view, runner);
    EXPECT_THAT(runner.started, ElementsAre(GetParam().commandLine));
    EXPECT_THAT(runner.tools, ElementsAre("net.exe"));
    EXPECT_EQ(view.address, GetParam().address);
    EXPECT_EQ(view.memo, GetParam().memo);
}

// The lambda turns each label into the test name, so every label must be unique and usable as a
// test name.
INSTANTIATE_TEST_SUITE_P(
    Lines, NetSendTest,
    ::testing::Values(SendCase{"Plain", "127.0.0.1", "IP 바꿔 주세요", "net send 127.0.0.1 IP 바꿔 주세요"},
                      SendCase{"EmptyAddress", "", "hello", "net send  hello"},
                      SendCase{"EmptyMemo", "127.0.0.1", "", "net send 127.0.0.1 "},
                      SendCase{"LineBreaksKept", "127.0.0.1", "first\r\nsecond", "net send 127.0.0.1 first\r\nsecond"},
                      // Nothing is quoted or escaped: the text is the message.
                      SendCase{"NothingEscaped", "a b", "say \"hi\" & 100% | more",
                               "net send a b say \"hi\" & 100% | more"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(NetSendReportTest, SendsTheReportWithItsLineBreaksEachClick) {
    fakes::CallLog log;
    fakes::TraceView view(log);
    fakes::WorkstationQuery workstation(log);
    fakes::NetBios netbios;
    fakes::AnsiCodePage ansi;
    workstation.answer = WorkstationInfo{500, "PC", "WG", 5, 1};
    WorkstationReport(view, workstation, netbios, ansi).ReportWorkstation("pc");
    // The address is set only after the report has filled the view's memo.
    view.address = "127.0.0.1";

    fakes::ProcessRunner runner;
    SendMemo(view, runner);
    // A second send must repeat the first exactly, so the memo is not used up by sending it.
    SendMemo(view, runner);
    const std::string expected =
        "net send 127.0.0.1 플랫폼 : NT\r\n컴퓨터 이름 : PC\r\n버전 : 5.1\r\n도메인/워크그룹 : WG\r\n";
    EXPECT_THAT(runner.started, ElementsAre(expected, expected));
}

} // namespace
} // namespace tarnelo
