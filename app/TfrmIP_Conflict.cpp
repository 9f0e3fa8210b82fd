#include "app/TfrmIP.h"

namespace tarnelo {

std::string TfrmIP::AddressText() const { return {}; }
void TfrmIP::SetAddressText(const std::string&) {}
std::string TfrmIP::HostText() const { return {}; }
void TfrmIP::SetHostText(const std::string&) {}
std::string TfrmIP::MemoText() const { return {}; }
void TfrmIP::ClearMemo() {}
void TfrmIP::AppendMemoLine(const std::string&) {}
void TfrmIP::ProcessPendingMessages() {}

void TfrmIP::btnIPtoHostClick() {}
void TfrmIP::btnHostToIPClick() {}
void TfrmIP::btnSendMsgClick() {}

} // namespace tarnelo
