/*
 * Checks the name look-ups and the two traces over fakes that append each call to one shared
 * CallLog, so a test can assert results and call order together. TraceAddress pings the address
 * field and, on an echo reply, fills the host field by reverse look-up. TraceHost resolves the
 * host field, shows its address and has a WorkstationReport fill the memo. TraceRecord stands in
 * for the view and dialogs during a trace and later replays what the trace did onto the real ones.
 */
#include "conflict/NameLookup.h"
#include "conflict/TraceRecord.h"
#include "conflict/Tracer.h"
#include "native/ConflictFakes.h"
#include "text/Failure.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace tarnelo {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

TEST(NameLookupTest, HostToIPGivesTheFirstAddressOrZeros) {
    fakes::CallLog log;
    fakes::NameService names(log);
    names.addresses = {{"localhost", {127, 0, 0, 1}}, {"wide", {10, 200, 3, 255}}};
    EXPECT_EQ(HostToIP(names, "localhost"), "127.0.0.1");
    EXPECT_EQ(HostToIP(names, "wide"), "10.200.3.255");
    // A name the service does not know gives all zeros rather than an error.
    EXPECT_EQ(HostToIP(names, "nohost.invalid"), "0.0.0.0");
}

TEST(NameLookupTest, IPToHostLooksUpOnlyAddressesThatRead) {
    fakes::CallLog log;
    fakes::NameService names(log);
    names.addresses = {{"127.0.0.1", {127, 0, 0, 1}}, {"127.0.0.2", {127, 0, 0, 2}}};
    names.names = {{{127, 0, 0, 1}, "localhost"}, {{255, 255, 255, 255}, "broadcast"}};
    EXPECT_EQ(IPToHost(names, "127.0.0.1"), "localhost");
    EXPECT_EQ(IPToHost(names, "127.0.0.2"), ""); // no name
    // Cleared so that the check below covers only the two unreadable inputs.
    log.clear();
    // Unreadable text and the broadcast address both read as INADDR_NONE and are never looked up.
    EXPECT_EQ(IPToHost(names, "255.255.255.255"), "");
    EXPECT_EQ(IPToHost(names, "not an address"), "");
    EXPECT_THAT(log, Not(Contains("NameOfAddress")));
}

class TraceTest : public ::testing::Test {
protected:
    TraceTest() {
        names.addresses = {{"127.0.0.1", {127, 0, 0, 1}}, {"127.0.0.9", {127, 0, 0, 9}}, {"localhost", {127, 0, 0, 1}}};
        names.names = {{{127, 0, 0, 1}, "localhost"}};
        icmp.replies = {{"127.0.0.1", ReplyStatus::EchoReply}, {"127.0.0.9", ReplyStatus::EchoReply}};
        // A preset host shows whether a trace wrote the field or left it alone.
        view.host = "old name";
    }

    // Qualified, because the member of the same name would otherwise hide the free function.
    void TraceAddress() { tarnelo::TraceAddress(view, dialogs, icmp, names); }

    // Declared first: members are built in declaration order, and every fake takes the log at
    // construction.
    fakes::CallLog log;
    fakes::TraceView view{log};
    fakes::Dialogs dialogs{log};
    fakes::IcmpClient icmp{log};
    fakes::NameService names{log};
};

TEST_F(TraceTest, AnsweringAddressGetsItsName) {
    view.address = "127.0.0.1";
    TraceAddress();
    // The echo client gets a receive timeout of 1000 and the address before the ping, and the
    // reverse look-up comes only after an echo reply.
    EXPECT_THAT(log, ElementsAre("SetReceiveTimeout 1000", "SetHost 127.0.0.1", "Ping", "NameOfAddress",
                                 "SetHostText localhost"));
}

TEST_F(TraceTest, AnsweringAddressWithoutNameEmptiesTheHost) {
    view.address = "127.0.0.9";
    TraceAddress();
    EXPECT_EQ(view.host, "");
}

TEST_F(TraceTest, AnsweringNameInTheAddressFieldEmptiesTheHost) {
    // The echo client resolves names itself, but the reverse look-up needs a dotted address.
    view.address = "somehost";
    icmp.replies["somehost"] = ReplyStatus::EchoReply;
    TraceAddress();
    EXPECT_EQ(view.host, "");
}

TEST_F(TraceTest, EveryOtherStatusIsNoReply) {
    for (const ReplyStatus status :
         {ReplyStatus::Error, ReplyStatus::TimedOut, ReplyStatus::Unreachable, ReplyStatus::TtlExpired}) {
        SCOPED_TRACE(static_cast<int>(status));
        log.clear();
        icmp.replies["127.0.0.1"] = status;
        view.address = "127.0.0.1";
        TraceAddress();
        // After any status other than EchoReply there is no look-up, only the message box.
        EXPECT_THAT(log,
                    ElementsAre("SetReceiveTimeout 1000", "SetHost 127.0.0.1", "Ping", "ShowMessage 응답이 없음..."));
        EXPECT_EQ(view.host, "old name");
    }
}

TEST_F(TraceTest, EchoErrorLeavesTheTraceAndTheHost) {
    view.address = "nohost.invalid";
    icmp.unresolvable = {"nohost.invalid"};
    // Ping throws Failure for a name the echo client cannot resolve, so nothing after it is logged
    // or written.
    EXPECT_THROW(TraceAddress(), Failure);
    EXPECT_THAT(log, ElementsAre("SetReceiveTimeout 1000", "SetHost nohost.invalid", "Ping"));
    EXPECT_EQ(view.host, "old name");
}

class HostTraceTest : public TraceTest {
protected:
    void TraceHost() { tarnelo::TraceHost(view, names, report); }

    fakes::WorkstationQuery workstation{log};
    fakes::NetBios netbios;
    fakes::AnsiCodePage ansi;
    // Declared after the fakes it refers to, for the same construction-order reason as the log.
    WorkstationReport report{view, workstation, netbios, ansi};
};

TEST_F(HostTraceTest, ResolvedNameShowsItsAddressThenTheReport) {
    view.host = "localhost";
    view.memo = "earlier text\r\n";
    workstation.answer = WorkstationInfo{500, "LOCALHOST", "WORKGROUP", 6, 1};
    TraceHost();
    EXPECT_THAT(
        log, ElementsAre("ClearMemo", "FirstAddress localhost", "SetAddressText 127.0.0.1", "GetInfo \\\\localhost\\"));
    // The earlier text is gone, and the last two fields of the answer show as version 6.1.
    EXPECT_EQ(view.memo, "플랫폼 : NT\r\n컴퓨터 이름 : LOCALHOST\r\n버전 : 6.1\r\n도메인/워크그룹 : WORKGROUP\r\n");
    EXPECT_THAT(log, Not(Contains("Ping")));
}

TEST_F(HostTraceTest, UnresolvedNameShowsZerosAndStillReports) {
    view.host = "nohost.invalid";
    view.memo = "earlier text\r\n";
    TraceHost();
    EXPECT_EQ(view.address, "0.0.0.0");
    EXPECT_THAT(log, Contains("GetInfo \\\\nohost.invalid\\"));
    EXPECT_EQ(netbios.seen.size(), 3u); // the query failed, so NetBIOS was asked
    EXPECT_EQ(view.memo, "");
}

TEST_F(HostTraceTest, DottedAddressComesBackAsItself) {
    view.host = "127.0.0.1";
    TraceHost();
    EXPECT_EQ(view.address, "127.0.0.1");
    EXPECT_THAT(log, Contains("GetInfo \\\\127.0.0.1\\"));
}

// A trace run away from the window on a record of its fields: the window sees nothing until the record is replayed,
// then the same changes and boxes in the same order.
TEST_F(HostTraceTest, ATraceOnARecordReplaysItsChangesInOrder) {
    view.host = "localhost";
    view.memo = "earlier text\r\n";
    workstation.answer = WorkstationInfo{500, "LOCALHOST", "WORKGROUP", 6, 1};
    // The record takes the view's fields, and the report below writes to the record instead of the
    // view.
    TraceRecord record = TraceRecord::Of(view);
    WorkstationReport away(record, workstation, netbios, ansi);
    tarnelo::TraceHost(record, names, away);
    EXPECT_EQ(view.memo, "earlier text\r\n");
    EXPECT_EQ(record.AddressText(), "127.0.0.1");

    log.clear();
    record.ReplayOn(view, dialogs);
    // Replay repeats the trace's changes in the order it made them; the memo lines reach the view
    // without a logged call of their own.
    EXPECT_THAT(log, ElementsAre("ClearMemo", "SetAddressText 127.0.0.1"));
    EXPECT_EQ(view.memo, "플랫폼 : NT\r\n컴퓨터 이름 : LOCALHOST\r\n버전 : 6.1\r\n도메인/워크그룹 : WORKGROUP\r\n");

    view.address = "127.0.0.9";
    icmp.replies["127.0.0.9"] = ReplyStatus::TimedOut;
    TraceRecord silent = TraceRecord::Of(view);
    // The one record serves as both view and dialogs, so the box is captured too, and the log
    // after clearing shows only its replay.
    tarnelo::TraceAddress(silent, silent, icmp, names);
    log.clear();
    silent.ReplayOn(view, dialogs);
    EXPECT_THAT(log, ElementsAre("ShowMessage 응답이 없음..."));
}

} // namespace
} // namespace tarnelo
