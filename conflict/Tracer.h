#pragma once

#include "conflict/TraceView.h"
#include "conflict/WorkstationReport.h"
#include "platform/Dialogs.h"
#include "platform/IcmpClient.h"
#include "platform/NameService.h"

namespace tarnelo {

// The one message of the program's own: the address did not answer the ping.
inline constexpr const char* kNoReplyMessage = "응답이 없음...";

// How long one echo of the address trace waits for its reply, in milliseconds.
inline constexpr int kEchoTimeout = 1000;

// The address trace: pings the address in txtIP and, when it answers, puts its name into txtHost.
void TraceAddress(ITraceView& view, IDialogs& dialogs, IIcmpClient& icmp, INameService& names);

// The name trace: puts the address of the name in txtHost into txtIP and reports on that machine in the memo.
void TraceHost(ITraceView& view, INameService& names, WorkstationReport& report);

} // namespace tarnelo
