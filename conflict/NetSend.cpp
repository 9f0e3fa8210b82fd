#include "conflict/NetSend.h"

namespace tarnelo {

std::string ComposeNetSend(const std::string& address, const std::string& message) {
    return "net send " + address + " " + message;
}

void SendMemo(ITraceView& view, IProcessRunner& runner) {
    runner.StartHidden(ComposeNetSend(view.AddressText(), view.MemoText()));
}

} // namespace tarnelo
