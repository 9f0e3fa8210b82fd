#include "conflict/WorkstationReport.h"

#include "conflict/NetBiosName.h"
#include "text/Decimal.h"

#include <array>
#include <cstdint>

namespace tarnelo {

namespace {

std::string PlatformName(std::uint32_t platformId) {
    switch (platformId) {
    case 300:
        return "DOS";
    case 400:
        return "OS2";
    case 500:
        return "NT";
    case 600:
        return "OSF";
    case 700:
        return "VMS";
    default:
        return {};
    }
}

// The record's version numbers are written as signed decimals.
std::string Signed(std::uint32_t value) {
    return SignedDecimal(static_cast<std::int32_t>(value));
}

} // namespace

std::vector<std::string> WorkstationLines(const WorkstationInfo& info) {
    std::vector<std::string> lines;
    if (const std::string platform = PlatformName(info.platformId); !platform.empty()) {
        lines.push_back("플랫폼 : " + platform);
    }
    lines.push_back("컴퓨터 이름 : " + info.computerName);
    lines.push_back("버전 : " + Signed(info.versionMajor) + "." + Signed(info.versionMinor));
    lines.push_back("도메인/워크그룹 : " + info.langroup);
    return lines;
}

void WorkstationReport::ReportWorkstation(const std::string& host) {
    // The name as typed, not the address it resolved to.
    const auto info = workstation_.GetInfo("\\\\" + host + "\\");
    if (!info) {
        ReportNetBiosGroup(host);
        return;
    }
    for (const std::string& line : WorkstationLines(*info)) {
        view_.AppendMemoLine(line);
    }
}

void WorkstationReport::ReportNetBiosGroup(const std::string& host) {
    NetBiosCommand reset;
    reset.command = kNcbReset;
    reset.callname[0] = 20; // sessions
    reset.callname[2] = 30; // names
    if (netbios_.Submit(reset) != 0) {
        return;
    }

    const NetBiosName hostName = MakeNameArea(host, ansi_);
    NetBiosCommand addName;
    addName.command = kNcbAddName;
    addName.name = hostName;
    if (netbios_.Submit(addName) != 0) {
        return;
    }

    std::array<std::uint8_t, kAdapterStatusSize> status{};
    NetBiosCommand adapterStatus;
    adapterStatus.command = kNcbAdapterStatus;
    adapterStatus.callname = hostName;
    adapterStatus.buffer = status;
    if (netbios_.Submit(adapterStatus) != 0) {
        return;
    }

    if (const auto group = FirstGroupName(status)) {
        view_.AppendMemoLine("그룹명 : " + ansi_.FromAnsi(*group));
    }
}

} // namespace tarnelo
