#pragma once

#include "conflict/TraceView.h"
#include "platform/AnsiCodePage.h"
#include "platform/NetBios.h"
#include "platform/Workstation.h"

#include <string>
#include <vector>

namespace tarnelo {

// The report lines of a workstation that answered its query, in the order they are written.
std::vector<std::string> WorkstationLines(const WorkstationInfo& info);

// What a machine says about itself, written into the memo one fact a line: its workstation service first, its
// NetBIOS group name when that service does not answer. Failures write nothing.
class WorkstationReport {
public:
    WorkstationReport(ITraceView& view, IWorkstationQuery& workstation, INetBios& netbios, IAnsiCodePage& ansi)
        : view_(view), workstation_(workstation), netbios_(netbios), ansi_(ansi) {}

    void ReportWorkstation(const std::string& host);
    void ReportNetBiosGroup(const std::string& host);

private:
    ITraceView& view_;
    IWorkstationQuery& workstation_;
    INetBios& netbios_;
    IAnsiCodePage& ansi_;
};

} // namespace tarnelo
