#pragma once

#include "conflict/TraceView.h"
#include "platform/Process.h"

#include <string>

namespace tarnelo {

// "net send <address> <message>", joined as they stand: the message is the memo's text with its line breaks.
std::string ComposeNetSend(const std::string& address, const std::string& message);

// Sends the memo to the address in txtIP through net send, hidden, and returns at once; the outcome is not known.
void SendMemo(ITraceView& view, IProcessRunner& runner);

} // namespace tarnelo
