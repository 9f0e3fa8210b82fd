#include "conflict/TraceRecord.h"

#include "text/Failure.h"

namespace tarnelo {

TraceRecord TraceRecord::Of(const ITraceView& view) {
    TraceRecord record;
    record.address_ = view.AddressText();
    record.host_ = view.HostText();
    record.memo_ = view.MemoText();
    return record;
}

void TraceRecord::SetAddressText(const std::string& text) {
    address_ = text;
    steps_.push_back({Step::Kind::Address, text});
}

void TraceRecord::SetHostText(const std::string& text) {
    host_ = text;
    steps_.push_back({Step::Kind::Host, text});
}

void TraceRecord::ClearMemo() {
    memo_.clear();
    steps_.push_back({Step::Kind::ClearMemo, {}});
}

void TraceRecord::AppendMemoLine(const std::string& line) {
    memo_ += line + "\r\n";
    steps_.push_back({Step::Kind::MemoLine, line});
}

std::string TraceRecord::InputBox(const std::string&, const std::string&, const std::string&, std::size_t) {
    ThrowFault("a trace asks nothing");
}

void TraceRecord::ShowMessage(const std::string& text) {
    steps_.push_back({Step::Kind::Message, text});
}

void TraceRecord::ShowError(const std::string& text) {
    steps_.push_back({Step::Kind::Error, text});
}

void TraceRecord::ReplayOn(ITraceView& view, IDialogs& dialogs) const {
    for (const Step& step : steps_) {
        switch (step.kind) {
        case Step::Kind::Address:
            view.SetAddressText(step.text);
            break;
        case Step::Kind::Host:
            view.SetHostText(step.text);
            break;
        case Step::Kind::ClearMemo:
            view.ClearMemo();
            break;
        case Step::Kind::MemoLine:
            view.AppendMemoLine(step.text);
            break;
        case Step::Kind::Message:
            dialogs.ShowMessage(step.text);
            break;
        case Step::Kind::Error:
            dialogs.ShowError(step.text);
            break;
        }
    }
}

} // namespace tarnelo
