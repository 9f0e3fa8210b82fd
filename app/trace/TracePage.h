#pragma once

// The second tab, "IP 충돌 Tarnelo": the address and host fields with their trace buttons, the memo and the button
// that sends it. The traces and the sending run on workers and come back as records of what they found, which the
// page shows; TracePageLayout.cpp holds its controls' table and the fields' Enter key.

#include "app/shared/ControlTable.h"
#include "app/shared/Page.h"
#include "app/trace/TraceField.h"
#include "conflict/TraceView.h"
#include "controls/buttons/ZelButton.h"

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace tarnelo {

class TracePage final : public Page, public ITraceView {
    friend struct TracePageLayout; // the controls' table

public:
    TracePage() = default;
    TracePage(const TracePage&) = delete;
    TracePage& operator=(const TracePage&) = delete;

    // Page
    void CreateControls(const PageContext& context, int dpi) override;
    void LayOut(int dpi) override;
    std::vector<HWND> Labels() const override { return {Label1, Label2, Label3}; }
    bool OnCommand(WORD, WORD, HWND) override { return false; }
    void JobsChanged() override;
    const wchar_t* ImeNameOf(HWND control) const override { return FindImeName(imeNames_, control); }

    // ITraceView
    std::string AddressText() const override;
    void SetAddressText(const std::string& text) override;
    std::string HostText() const override;
    void SetHostText(const std::string& text) override;
    std::string MemoText() const override;
    void ClearMemo() override;
    void AppendMemoLine(const std::string& line) override;

private:
    void btnIPtoHostClick();
    void btnHostToIPClick();
    void btnSendMsgClick();
    // Return true when the key was handled (the key code becomes 0).
    bool txtIPKeyDown(WPARAM key);
    bool txtHostKeyDown(WPARAM key);

    PageContext context_;
    std::vector<std::pair<HWND, const wchar_t*>> imeNames_;
    HWND focusBeforeJob_ = nullptr; // a trace button, when its job turned it off while it had the focus

    // Controls, as the window declares them.
    HWND Label1 = nullptr;
    HWND Label2 = nullptr;
    HWND Label3 = nullptr;
    HWND txtIP = nullptr;
    HWND txtHost = nullptr;
    TraceField ipField_;   // txtIP's keys
    TraceField hostField_; // txtHost's keys
    TZelBitBtn btnIPtoHost;
    TZelBitBtn btnHostToIP;
    HWND Memo1 = nullptr;
    TZelBitBtn btnSendMsg;
};

} // namespace tarnelo
