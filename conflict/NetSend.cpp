#include "conflict/NetSend.h"

namespace tarnelo {

std::string ComposeNetSend(const std::string& address, const std::string& message) {
    return "net send " + address + " " + message;
}

void SendMemo(ITraceView& view, IProcessRunner& runner) {
    // The command line names the tool "net", as typed at a prompt; the file started is net.exe.
    runner.StartHidden("net.exe", ComposeNetSend(view.AddressText(), view.MemoText()));
}

} // namespace tarnelo
