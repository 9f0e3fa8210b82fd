#pragma once

// A trace run away from the window: it starts from the texts the window showed, and keeps what the trace changed in
// them and what it said, in order, to be shown on the window once the trace is over.

#include "conflict/TraceView.h"
#include "platform/Dialogs.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tarnelo {

class TraceRecord final : public ITraceView, public IDialogs {
public:
    // The texts as the view shows them now.
    static TraceRecord Of(const ITraceView& view);

    std::string AddressText() const override { return address_; }
    void SetAddressText(const std::string& text) override;
    std::string HostText() const override { return host_; }
    void SetHostText(const std::string& text) override;
    std::string MemoText() const override { return memo_; }
    void ClearMemo() override;
    void AppendMemoLine(const std::string& line) override;

    // A trace asks nothing: an input box is refused.
    std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultText,
                         std::size_t maxLength) override;
    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;

    // Makes the same changes to the view and shows the same boxes, in the order the trace made them.
    void ReplayOn(ITraceView& view, IDialogs& dialogs) const;

private:
    struct Step {
        enum class Kind { Address, Host, ClearMemo, MemoLine, Message, Error };
        Kind kind;
        std::string text;
    };

    std::string address_;
    std::string host_;
    std::string memo_;
    std::vector<Step> steps_;
};

} // namespace tarnelo
