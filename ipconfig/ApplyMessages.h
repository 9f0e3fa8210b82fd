#pragma once

// What goes between the window (or a shortcut) and the elevated copy of the program: the request to apply, the
// outcome that comes back, and both as bytes for the pipe. Each byte form names its layout first, so that a copy of
// another version refuses rather than misreads; the reader takes nothing on trust.

#include "ipconfig/Profile.h"
#include "platform/Process.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnelo {

// What applying a profile needs: the connection and the six values, as typed.
struct ApplyRequest {
    std::string connection;
    Profile values;

    bool operator==(const ApplyRequest&) const = default;
};

// The netsh runs of one Apply, in the order they run.
enum class ApplyStep {
    Dns,          // the primary DNS server, or DHCP's
    SecondaryDns, // added after the primary one
    Address,      // address, mask and gateway, or DHCP
};

struct StepOutcome {
    ApplyStep step = ApplyStep::Dns;
    ProcessOutcome process;

    bool operator==(const StepOutcome&) const = default;
};

struct ApplyOutcome {
    enum class Kind {
        Ran,           // every command ran; steps say how
        RightsRefused, // the user did not give administrator rights: nothing ran
        Refused,       // the request was refused before anything ran; problem says why
        NotRun,        // the elevated copy could not be started or its answer was lost; problem says why
    };
    Kind kind = Kind::NotRun;
    std::vector<StepOutcome> steps;
    std::string problem; // Korean

    bool operator==(const ApplyOutcome&) const = default;
};

// Decoding answers nothing for bytes that are not exactly one encoded request or outcome.
std::string EncodeRequest(const ApplyRequest& request);
std::optional<ApplyRequest> DecodeRequest(std::string_view bytes);
std::string EncodeOutcome(const ApplyOutcome& outcome);
std::optional<ApplyOutcome> DecodeOutcome(std::string_view bytes);

} // namespace tarnelo
