#include "conflict/NetBiosName.h"
#include "conflict/WorkstationReport.h"
#include "native/ConflictFakes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tarnelo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct LinesCase {
    const char* label;
    WorkstationInfo info;
    std::vector<std::string> lines;
};

class WorkstationLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(WorkstationLinesTest, WritesOneFactALine) {
    EXPECT_EQ(WorkstationLines(GetParam().info), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, WorkstationLinesTest,
    ::testing::Values(
        LinesCase{"Dos",
                  {300, "PC1", "WG", 3, 0},
                  {"플랫폼 : DOS", "컴퓨터 이름 : PC1", "버전 : 3.0", "도메인/워크그룹 : WG"}},
        LinesCase{"Os2",
                  {400, "PC1", "WG", 1, 2},
                  {"플랫폼 : OS2", "컴퓨터 이름 : PC1", "버전 : 1.2", "도메인/워크그룹 : WG"}},
        LinesCase{
            "Nt", {500, "PC1", "WG", 5, 1}, {"플랫폼 : NT", "컴퓨터 이름 : PC1", "버전 : 5.1", "도메인/워크그룹 : WG"}},
        LinesCase{"Osf",
                  {600, "PC1", "WG", 10, 0},
                  {"플랫폼 : OSF", "컴퓨터 이름 : PC1", "버전 : 10.0", "도메인/워크그룹 : WG"}},
        LinesCase{"Vms",
                  {700, "PC1", "WG", 6, 3},
                  {"플랫폼 : VMS", "컴퓨터 이름 : PC1", "버전 : 6.3", "도메인/워크그룹 : WG"}},
        LinesCase{"UnknownPlatformHasNoLine",
                  {501, "PC1", "WG", 5, 1},
                  {"컴퓨터 이름 : PC1", "버전 : 5.1", "도메인/워크그룹 : WG"}},
        // Numbers are written signed, texts as they came, empty ones too.
        LinesCase{"SignedVersionAndWideTexts",
                  {500, "사무실-PC", "", 0xFFFFFFFF, 0x80000000},
                  {"플랫폼 : NT", "컴퓨터 이름 : 사무실-PC", "버전 : -1.-2147483648", "도메인/워크그룹 : "}}),
    [](const auto& info) { return std::string(info.param.label); });

// An adapter status buffer with the given name records (16-byte name, flags) and name count.
std::vector<std::uint8_t> AdapterStatus(const std::vector<std::pair<std::string, std::uint8_t>>& records,
                                        std::size_t nameCount) {
    std::vector<std::uint8_t> status(kAdapterStatusSize, 0);
    status[58] = static_cast<std::uint8_t>(nameCount & 0xFF);
    status[59] = static_cast<std::uint8_t>(nameCount >> 8);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& [name, flags] = records[i];
        std::copy(name.begin(), name.end(), status.begin() + static_cast<std::ptrdiff_t>(60 + i * 18));
        status[60 + i * 18 + 17] = flags;
    }
    return status;
}

std::vector<std::uint8_t> Bytes(const NetBiosName& name) {
    return {name.begin(), name.end()};
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

class ReportTest : public ::testing::Test {
protected:
    fakes::CallLog log;
    fakes::TraceView view{log};
    fakes::WorkstationQuery workstation{log};
    fakes::NetBios netbios;
    fakes::AnsiCodePage ansi;
    WorkstationReport report{view, workstation, netbios, ansi};
};

TEST_F(ReportTest, AnsweredQueryWritesItsLinesAndSkipsNetBios) {
    workstation.answer = WorkstationInfo{500, "OFFICE", "WORKGROUP", 5, 1};
    report.ReportWorkstation("office");
    EXPECT_THAT(log, ElementsAre("GetInfo \\\\office\\"));
    EXPECT_EQ(view.memo, "플랫폼 : NT\r\n컴퓨터 이름 : OFFICE\r\n버전 : 5.1\r\n도메인/워크그룹 : WORKGROUP\r\n");
    EXPECT_THAT(netbios.seen, IsEmpty());
}

TEST_F(ReportTest, FailedQueryFallsBackToNetBiosWithTheNameAsTyped) {
    netbios.status = AdapterStatus({{std::string("OFFICE         \0", 16), 0x04}, {"WORKGROUP      \x1D", 0x84}}, 2);
    report.ReportWorkstation("Office 1");
    EXPECT_THAT(log, ElementsAre("GetInfo \\\\Office 1\\"));
    ASSERT_EQ(netbios.seen.size(), 3u);

    const auto& reset = netbios.seen[0].command;
    EXPECT_EQ(reset.command, 0x32);
    EXPECT_EQ(reset.lana, 0);
    EXPECT_EQ(Bytes(reset.callname), (std::vector<std::uint8_t>{20, 0, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Bytes(reset.name), std::vector<std::uint8_t>(16, 0));
    EXPECT_TRUE(reset.buffer.empty());

    const std::string area("OFFICE 1\0       ", 16);
    const auto& addName = netbios.seen[1].command;
    EXPECT_EQ(addName.command, 0x30);
    EXPECT_EQ(addName.lana, 0);
    EXPECT_EQ(Bytes(addName.name), Bytes(area));
    EXPECT_EQ(Bytes(addName.callname), std::vector<std::uint8_t>(16, 0));
    EXPECT_TRUE(addName.buffer.empty());

    const auto& adapterStatus = netbios.seen[2];
    EXPECT_EQ(adapterStatus.command.command, 0x33);
    EXPECT_EQ(adapterStatus.command.lana, 0);
    EXPECT_EQ(Bytes(adapterStatus.command.callname), Bytes(area));
    EXPECT_EQ(adapterStatus.bufferOnEntry, std::vector<std::uint8_t>(4650, 0));

    EXPECT_EQ(view.memo, "그룹명 : WORKGROUP      \x1D\r\n");
}

TEST_F(ReportTest, FailingNetBiosCommandEndsTheReportSilently) {
    netbios.status = AdapterStatus({{"WORKGROUP      \x1D", 0x80}}, 1);
    for (const std::uint8_t failing : {kNcbReset, kNcbAddName, kNcbAdapterStatus}) {
        SCOPED_TRACE(static_cast<int>(failing));
        netbios.seen.clear();
        netbios.failures = {{failing, 0x23}};
        report.ReportNetBiosGroup("office");
        EXPECT_EQ(netbios.seen.back().command.command, failing);
        EXPECT_EQ(view.memo, "");
    }
}

struct GroupCase {
    const char* label;
    std::vector<std::pair<std::string, std::uint8_t>> records;
    std::size_t nameCount;
    std::optional<std::string> group; // the memo line after "그룹명 : ", none for no line
};

class GroupNameTest : public ReportTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupNameTest, WritesTheFirstGroupName) {
    netbios.status = AdapterStatus(GetParam().records, GetParam().nameCount);
    report.ReportNetBiosGroup("office");
    EXPECT_EQ(view.memo, GetParam().group ? "그룹명 : " + *GetParam().group + "\r\n" : "");
}

const std::string kUnique("OFFICE         \0", 16);

INSTANTIATE_TEST_SUITE_P(
    AdapterStatus, GroupNameTest,
    ::testing::Values(
        GroupCase{"UniqueThenGroup", {{kUnique, 0x04}, {std::string("WORKGROUP      \0", 16), 0x84}}, 2,
                  "WORKGROUP      "},
        GroupCase{"FullSixteenBytes", {{"WORKGROUP      \x1E", 0x80}}, 1, "WORKGROUP      \x1E"},
        GroupCase{"ZeroEndsTheName", {{std::string("WG\0XXXXXXXXXXXXX", 16), 0x80}}, 1, "WG"},
        GroupCase{"HangulNameDecoded", {{std::string("\x81\x80\x81\x81          \0\0", 16), 0x80}}, 1,
                  "가각          "},
        GroupCase{"NoGroupBit", {{kUnique, 0x04}, {kUnique, 0x7F}}, 2, std::nullopt},
        GroupCase{"NameCountZero", {{"WORKGROUP      \x1D", 0x80}}, 0, std::nullopt},
        GroupCase{"RecordsBeyondTheCountIgnored", {{kUnique, 0x04}, {"WORKGROUP      \x1D", 0x80}}, 1, std::nullopt},
        // A count larger than the buffer holds is read only as far as the buffer goes.
        GroupCase{"OversizedCountWithoutGroup", std::vector<std::pair<std::string, std::uint8_t>>(255, {kUnique, 0}),
                  0xFFFF, std::nullopt},
        GroupCase{"OversizedCountGroupInLastRecord",
                  [] {
                      std::vector<std::pair<std::string, std::uint8_t>> records(255, {kUnique, 0});
                      records.back() = {"LAST           \x1D", 0x80};
                      return records;
                  }(),
                  0xFFFF, "LAST           \x1D"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(FirstGroupNameTest, ShortBufferReadsNoFurtherThanItsEnd) {
    std::vector<std::uint8_t> status = AdapterStatus({{"WORKGROUP      \x1D", 0x80}}, 300);
    EXPECT_EQ(FirstGroupName(std::span(status).first(60 + 17)), std::nullopt);
    EXPECT_EQ(FirstGroupName(std::span(status).first(30)), std::nullopt);
    EXPECT_EQ(FirstGroupName(std::span(status).first(60 + 18)), "WORKGROUP      \x1D");
}

struct AreaCase {
    const char* label;
    std::string host;
    std::string area; // 16 bytes
};

class NameAreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(NameAreaTest, UpperCasedNameThenZeroOverSpaces) {
    fakes::AnsiCodePage ansi;
    const NetBiosName area = MakeNameArea(GetParam().host, ansi);
    ASSERT_EQ(GetParam().area.size(), 16u);
    EXPECT_EQ(Bytes(area), Bytes(GetParam().area));
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, NameAreaTest,
    ::testing::Values(AreaCase{"Short", "pc01", std::string("PC01\0           ", 16)},
                      AreaCase{"Empty", "", std::string("\0               ", 16)},
                      AreaCase{"FifteenFits", "abcdefghijklmno", std::string("ABCDEFGHIJKLMNO\0", 16)},
                      AreaCase{"LongerIsCut", "abcdefghijklmnopqrstu", std::string("ABCDEFGHIJKLMNO\0", 16)},
                      AreaCase{"Hangul", "가각pc", std::string("\x81\x80\x81\x81PC\0         ", 16)},
                      // Seven syllables fill 14 bytes; the eighth would split, so it is left out.
                      AreaCase{"HangulCutBeforeADoubleByte", "가가가가가가가가",
                               std::string("\x81\x80\x81\x80\x81\x80\x81\x80\x81\x80\x81\x80\x81\x80\0 ", 16)},
                      AreaCase{"HangulFillsFifteen", "a가가가가가가가가",
                               std::string("A\x81\x80\x81\x80\x81\x80\x81\x80\x81\x80\x81\x80\x81\x80\0", 16)},
                      AreaCase{"NoAnsiFormBecomesDefault", "pc€", std::string("PC?\0            ", 16)}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace tarnelo
