#include "app/trace/TracePage.h"

#include "conflict/NetSend.h"
#include "conflict/TraceRecord.h"
#include "conflict/Tracer.h"
#include "conflict/WorkstationReport.h"
#include "platform/win32/AnsiCodePage.h"
#include "platform/win32/IcmpClient.h"
#include "platform/win32/NameService.h"
#include "platform/win32/NetBios.h"
#include "platform/win32/ProcessRunner.h"
#include "platform/win32/Utf16.h"
#include "platform/win32/WindowText.h"
#include "platform/win32/WorkstationQuery.h"

#include <utility>

namespace tarnelo {

std::string TracePage::AddressText() const {
    return win32::GetControlText(txtIP);
}

void TracePage::SetAddressText(const std::string& text) {
    win32::SetControlText(txtIP, text);
}

std::string TracePage::HostText() const {
    return win32::GetControlText(txtHost);
}

void TracePage::SetHostText(const std::string& text) {
    win32::SetControlText(txtHost, text);
}

std::string TracePage::MemoText() const {
    return win32::GetControlText(Memo1);
}

void TracePage::ClearMemo() {
    win32::SetControlText(Memo1, {});
}

void TracePage::AppendMemoLine(const std::string& line) {
    // As a memo's Lines.Add: the line and its break go in at the end of the text.
    const std::wstring text = win32::Widen(line + "\r\n");
    const int end = ::GetWindowTextLengthW(Memo1);
    ::SendMessageW(Memo1, EM_SETSEL, static_cast<WPARAM>(end), static_cast<LPARAM>(end));
    ::SendMessageW(Memo1, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void TracePage::JobsChanged() {
    EnableForJobs(context_.jobs->Running(kTraceJobs), {btnIPtoHost.Handle(), btnHostToIP.Handle()}, focusBeforeJob_);
}

// The traces run one at a time, from a copy of the fields; what they found replaces the fields when they are done.
void TracePage::btnIPtoHostClick() {
    if (context_.jobs->Running(kTraceJobs)) {
        return;
    }
    context_.jobs->Start(
        kTraceJobs, WorkerJobs::AtClose::Abandon,
        [record = TraceRecord::Of(*this)](const JobStop&) mutable {
            win32::IcmpClient icmp;
            win32::NameService names;
            TraceAddress(record, record, icmp, names);
            return std::move(record);
        },
        [this](const TraceRecord& record) { record.ReplayOn(*this, *context_.dialogs); });
}

void TracePage::btnHostToIPClick() {
    if (context_.jobs->Running(kTraceJobs)) {
        return;
    }
    context_.jobs->Start(
        kTraceJobs, WorkerJobs::AtClose::Abandon,
        [record = TraceRecord::Of(*this)](const JobStop&) mutable {
            const win32::WinsockSession winsock;
            win32::NameService names;
            win32::WorkstationQuery workstation;
            win32::NetBios netbios;
            win32::AnsiCodePage ansi;
            WorkstationReport report(record, workstation, netbios, ansi);
            TraceHost(record, names, report);
            return std::move(record);
        },
        [this](const TraceRecord& record) { record.ReplayOn(*this, *context_.dialogs); });
}

// net send is started and not waited for; starting it is still the system's work, kept off the window's thread.
void TracePage::btnSendMsgClick() {
    context_.jobs->Start(
        kSendJobs, WorkerJobs::AtClose::Abandon,
        [address = AddressText(), memo = MemoText()](const JobStop&) {
            win32::ProcessRunner runner;
            runner.StartHidden("net.exe", ComposeNetSend(address, memo));
            return true;
        },
        [](bool) {});
}

} // namespace tarnelo
