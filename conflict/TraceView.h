#pragma once

#include <string>

namespace tarnelo {

// What the second tab's commands see of the window.
class ITraceView {
public:
    virtual std::string AddressText() const = 0; // txtIP
    virtual void SetAddressText(const std::string& text) = 0;
    virtual std::string HostText() const = 0; // txtHost
    virtual void SetHostText(const std::string& text) = 0;

    // Memo1, exactly as the control holds it: lines separated by CR LF.
    virtual std::string MemoText() const = 0;
    virtual void ClearMemo() = 0;
    // Appends one line; it ends with CR LF, as every report line does.
    virtual void AppendMemoLine(const std::string& line) = 0;

protected:
    // Implementations are used through it, never owned or deleted through it: no virtual destructor.
    ~ITraceView() = default;
};

} // namespace tarnelo
