#pragma once

// The one check between what the user typed and the netsh command lines that run with administrator rights. The
// window (with rights or without), the elevated copy and a shortcut all go through it, and the command lines are
// built from its checked values only: no line can exist for text that was not checked.

#include "ipconfig/ApplyMessages.h"
#include "ipconfig/IPv4.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnelo {

class IProfileView;

// The selected connection and the values on screen, unsaved edits included.
ApplyRequest RequestShownIn(const IProfileView& view);

struct RequestCheck;

// A request that passed the check. Only CheckRequest makes one.
class CheckedRequest {
public:
    const std::string& Connection() const noexcept { return connection_; }
    bool UseDHCP() const noexcept { return useDhcp_; }
    // Static mode only: an address and a mask always, the rest when given.
    const IPv4& Address() const noexcept { return address_; }
    const IPv4& Mask() const noexcept { return mask_; }
    const std::optional<IPv4>& Gateway() const noexcept { return gateway_; }
    const std::optional<IPv4>& PrimaryDns() const noexcept { return primaryDns_; }
    const std::optional<IPv4>& SecondaryDns() const noexcept { return secondaryDns_; }

private:
    CheckedRequest() = default;
    friend RequestCheck CheckRequest(const ApplyRequest& request);

    std::string connection_;
    bool useDhcp_ = true;
    IPv4 address_;
    IPv4 mask_;
    std::optional<IPv4> gateway_;
    std::optional<IPv4> primaryDns_;
    std::optional<IPv4> secondaryDns_;
};

struct RequestCheck {
    std::optional<CheckedRequest> request; // when it passed
    std::string refusal;                   // when it did not: why, in Korean, naming the field
};

// The connection's name must fit inside double quotes whole (not empty, no double quote, no control character).
// With DHCP the fields play no part and are not looked at. In static mode every field that is not empty must be an
// IPv4 address; the address and the mask are needed, the mask must be a mask, and a secondary DNS server needs a
// primary one.
RequestCheck CheckRequest(const ApplyRequest& request);

// Why a request for the connection may not run on this system: it is not one of `connections` (compared exactly,
// as the system lists them); nothing when it is.
std::optional<std::string> ConnectionRefusal(const std::string& connection,
                                             const std::vector<std::string>& connections);

struct NetshStep {
    ApplyStep step;
    std::string commandLine;

    bool operator==(const NetshStep&) const = default;
};

// The command lines, in the order they run: the DNS server first (the secondary one after the primary), then the
// address.
std::vector<NetshStep> NetshSteps(const CheckedRequest& request);

} // namespace tarnelo
