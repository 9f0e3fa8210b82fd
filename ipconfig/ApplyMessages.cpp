/*
 * Turns apply requests and outcomes into byte strings and back. EncodeFields writes each text as
 * its length, a colon and its bytes, and DecodeFields splits them apart again. Each message starts
 * with a layout tag. Enums travel as names taken from fixed arrays whose positions are the enum
 * values, so IndexOf and a cast bring them back. Numbers travel in decimal and ParseCode reads
 * them back.
 */
#include "ipconfig/ApplyMessages.h"

#include "text/Decimal.h"

#include <array>
#include <cstdint>

namespace tarnelo {

namespace {

// A list of texts as one byte string: each text as its decimal length, a colon and its bytes. Any byte may stand in
// a text.

// Longer than anything the program sends; a length beyond it is no length.
constexpr std::size_t kMaxField = 1 << 20;
// More fields than any message has.
constexpr std::size_t kMaxFields = 64;

// Example: {"ab", ""} becomes "2:ab0:"; the empty field keeps its place.
std::string EncodeFields(const std::vector<std::string>& fields) {
    std::string bytes;
    for (const std::string& field : fields) {
        bytes += Decimal(field.size());
        bytes += ':';
        bytes += field;
    }
    return bytes;
}

// Every field up to the end of the bytes; nothing when they do not end exactly after one.
std::optional<std::vector<std::string>> DecodeFields(std::string_view bytes) {
    // Empty input decodes to an empty list, and the caller's field count then decides.
    std::vector<std::string> fields;
    while (!bytes.empty()) {
        std::size_t length = 0;
        std::size_t digits = 0;
        while (digits < bytes.size() && bytes[digits] >= '0' && bytes[digits] <= '9') {
            length = length * 10 + static_cast<std::size_t>(bytes[digits] - '0');
            // The limits are checked at each digit, so a long run of digits fails before length
            // can overflow; leading zeros pass, so "03:abc" reads as "abc".
            if (++digits > 7 || length > kMaxField) {
                return std::nullopt;
            }
        }
        // Refused: no digits, digits with no colon after them, a length that runs past the bytes,
        // or a 65th field.
        if (digits == 0 || digits >= bytes.size() || bytes[digits] != ':' || bytes.size() - digits - 1 < length ||
            fields.size() == kMaxFields) {
            return std::nullopt;
        }
        fields.emplace_back(bytes.substr(digits + 1, length));
        bytes.remove_prefix(digits + 1 + length);
    }
    return fields;
}

constexpr std::string_view kRequestTag = "IPTarnelo-apply-2";
constexpr std::string_view kOutcomeTag = "IPTarnelo-outcome-2";

// Each array lists its names in the order of its enum: the writer uses the enum value as the
// position, and the reader casts the position it finds back.
constexpr std::array<std::string_view, 4> kOutcomeKinds = {"ran", "rights-refused", "refused", "not-run"};
constexpr std::array<std::string_view, 4> kProcessKinds = {"exited", "still-running", "not-started", "too-long"};
constexpr std::array<std::string_view, 3> kSteps = {"dns", "secondary-dns", "address"};
// Each step's fields: which step, how the process ended, its exit code, the system's error, its output.
constexpr std::size_t kStepFields = 5;
// One Apply runs at most the three steps named in kSteps.
constexpr std::size_t kMaxSteps = 3;

template <std::size_t N>
std::optional<std::size_t> IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            return i;
        }
    }
    return std::nullopt;
}

// At most ten digits, summed in 64 bits so the sum cannot overflow; a value above 32 bits, such as
// 4294967296, is refused.
std::optional<std::uint32_t> ParseCode(const std::string& text) {
    if (text.empty() || text.size() > 10) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > 0xFFFFFFFFu) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

// Needs fields at through at+4 to exist; DecodeOutcome calls it only at the start of a whole
// five-field group.
std::optional<StepOutcome> ReadStep(const std::vector<std::string>& fields, std::size_t at) {
    const auto step = IndexOf(kSteps, fields[at]);
    const auto kind = IndexOf(kProcessKinds, fields[at + 1]);
    const auto exitCode = ParseCode(fields[at + 2]);
    const auto systemError = ParseCode(fields[at + 3]);
    if (!step || !kind || !exitCode || !systemError) {
        return std::nullopt;
    }
    return StepOutcome{static_cast<ApplyStep>(*step),
                       {static_cast<ProcessOutcome::Kind>(*kind), *exitCode, *systemError, fields[at + 4]}};
}

} // namespace

std::string EncodeRequest(const ApplyRequest& request) {
    const Profile& v = request.values;
    // Eight fields: the tag, the connection, the DHCP flag as "1" or "0", then the five values in
    // the order DecodeRequest reads them.
    return EncodeFields({std::string(kRequestTag), request.connection, v.UseDHCP ? "1" : "0", v.IPAddress, v.SubnetMask,
                         v.Gateway, v.PrimaryDNS, v.SecondaryDNS});
}

std::optional<ApplyRequest> DecodeRequest(std::string_view bytes) {
    const auto fields = DecodeFields(bytes);
    // Any flag text other than "0" or "1" refuses the whole request.
    if (!fields || fields->size() != 8 || (*fields)[0] != kRequestTag || ((*fields)[2] != "0" && (*fields)[2] != "1")) {
        return std::nullopt;
    }
    const auto& f = *fields;
    return ApplyRequest{f[1], Profile{f[2] == "1", f[3], f[4], f[5], f[6], f[7]}};
}

std::string EncodeOutcome(const ApplyOutcome& outcome) {
    std::vector<std::string> fields = {
        std::string(kOutcomeTag), std::string(kOutcomeKinds[static_cast<std::size_t>(outcome.kind)]), outcome.problem};
    for (const StepOutcome& step : outcome.steps) {
        fields.emplace_back(kSteps[static_cast<std::size_t>(step.step)]);
        fields.emplace_back(kProcessKinds[static_cast<std::size_t>(step.process.kind)]);
        fields.push_back(Decimal(step.process.exitCode));
        fields.push_back(Decimal(step.process.systemError));
        fields.push_back(step.process.output);
    }
    return EncodeFields(fields);
}

std::optional<ApplyOutcome> DecodeOutcome(std::string_view bytes) {
    const auto fields = DecodeFields(bytes);
    // Three header fields, then whole groups of five: sizes 3, 8, 13 and 18 pass, while 9 or 23 do
    // not.
    if (!fields || fields->size() < 3 || (fields->size() - 3) % kStepFields != 0 ||
        (fields->size() - 3) / kStepFields > kMaxSteps || (*fields)[0] != kOutcomeTag) {
        return std::nullopt;
    }
    const auto kind = IndexOf(kOutcomeKinds, (*fields)[1]);
    if (!kind) {
        return std::nullopt;
    }
    ApplyOutcome outcome{static_cast<ApplyOutcome::Kind>(*kind), {}, (*fields)[2]};
    // One bad step refuses the whole outcome; no step is dropped.
    for (std::size_t at = 3; at < fields->size(); at += kStepFields) {
        const auto step = ReadStep(*fields, at);
        if (!step) {
            return std::nullopt;
        }
        outcome.steps.push_back(*step);
    }
    return outcome;
}

} // namespace tarnelo
