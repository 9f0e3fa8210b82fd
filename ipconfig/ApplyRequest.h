#pragma once

// What applying a profile needs: the connection and the six values. The window and a shortcut both build one; an
// elevated copy of the program gets one over its pipe and checks it before it runs anything.

#include "ipconfig/Profile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnelo {

class IProfileView;

struct ApplyRequest {
    std::string connection;
    Profile values;

    bool operator==(const ApplyRequest&) const = default;
};

// The selected connection and the values on screen, unsaved edits included.
ApplyRequest RequestShownIn(const IProfileView& view);

// The two netsh command lines, DNS first. The connection name goes in double quotes; the values go as they are.
std::string DnsCommand(const ApplyRequest& request);
std::string AddressCommand(const ApplyRequest& request);

// Four decimal numbers of 0 to 255 (one to three digits each) joined by dots, nothing else.
bool IsDottedIPv4(std::string_view text);

// Why the values may not go to netsh with administrator rights (a field that is neither empty nor an IPv4
// address); nothing when they may.
std::optional<std::string> ValuesRefusal(const Profile& values);

// Why the request may not run: a connection the system does not list, or a refused value; nothing when it may.
std::optional<std::string> RequestRefusal(const ApplyRequest& request, const std::vector<std::string>& connections);

// The request as bytes for the pipe to the elevated copy, and back. Decoding answers nothing for bytes that are
// not exactly one encoded request.
std::string EncodeRequest(const ApplyRequest& request);
std::optional<ApplyRequest> DecodeRequest(std::string_view bytes);

} // namespace tarnelo
