#include "app/BusyCursor.h"
#include "app/TfrmIP.h"
#include "platform/win32/WindowText.h"
#include "conflict/NetSend.h"
#include "conflict/Tracer.h"
#include "conflict/WorkstationReport.h"
#include "platform/win32/AnsiCodePage.h"
#include "platform/win32/NameService.h"
#include "platform/win32/NetBios.h"
#include "platform/win32/ProcessRunner.h"
#include "platform/win32/Utf16.h"
#include "platform/win32/WorkstationQuery.h"

#include <optional>

namespace tarnelo {

std::string TfrmIP::AddressText() const {
    return win32::GetControlText(txtIP);
}

void TfrmIP::SetAddressText(const std::string& text) {
    win32::SetControlText(txtIP, text);
}

std::string TfrmIP::HostText() const {
    return win32::GetControlText(txtHost);
}

void TfrmIP::SetHostText(const std::string& text) {
    win32::SetControlText(txtHost, text);
}

std::string TfrmIP::MemoText() const {
    return win32::GetControlText(Memo1);
}

void TfrmIP::ClearMemo() {
    win32::SetControlText(Memo1, {});
}

void TfrmIP::AppendMemoLine(const std::string& line) {
    // As a memo's Lines.Add: the line and its break go in at the end of the text.
    const std::wstring text = win32::Widen(line + "\r\n");
    const int end = ::GetWindowTextLengthW(Memo1);
    ::SendMessageW(Memo1, EM_SETSEL, static_cast<WPARAM>(end), static_cast<LPARAM>(end));
    ::SendMessageW(Memo1, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void TfrmIP::ProcessPendingMessages() {
    MSG msg{};
    std::optional<WPARAM> quit;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The program is ending: what waits still runs, and the main loop gets the quit back afterwards.
            quit = msg.wParam;
            continue;
        }
        if (!PreTranslate(msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    if (quit) {
        ::PostQuitMessage(static_cast<int>(*quit));
    }
}

void TfrmIP::btnIPtoHostClick() {
    const BusyCursor busy;
    win32::NameService names;
    TraceAddress(*this, *this, ICMP, names);
}

void TfrmIP::btnHostToIPClick() {
    const BusyCursor busy;
    win32::NameService names;
    win32::WorkstationQuery workstation;
    win32::NetBios netbios;
    win32::AnsiCodePage ansi;
    WorkstationReport report(*this, workstation, netbios, ansi);
    TraceHost(*this, names, report);
}

void TfrmIP::btnSendMsgClick() {
    win32::ProcessRunner runner;
    SendMemo(*this, runner);
}

} // namespace tarnelo
