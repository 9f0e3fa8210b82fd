#include "conflict/Tracer.h"

#include "conflict/NameLookup.h"

namespace tarnelo {

void TraceAddress(ITraceView& view, IDialogs& dialogs, IIcmpClient& icmp, INameService& names) {
    icmp.SetReceiveTimeout(kEchoTimeout);
    icmp.SetHost(view.AddressText());
    icmp.Ping();
    if (icmp.Status() != ReplyStatus::EchoReply) {
        dialogs.ShowMessage(kNoReplyMessage);
        return;
    }
    view.SetHostText(IPToHost(names, view.AddressText()));
}

void TraceHost(ITraceView& view, INameService& names, WorkstationReport& report) {
    const std::string host = view.HostText();
    view.ClearMemo();
    view.SetAddressText(HostToIP(names, host));
    // Also when the name did not resolve: the machine is asked by its name.
    report.ReportWorkstation(host);
}

} // namespace tarnelo
