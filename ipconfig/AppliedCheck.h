#pragma once

// After a successful Apply: does the connection show what was applied? netsh returns before the system has taken
// the address, so the adapter is read again at each change the system reports, and at short intervals where it
// reports none, until it shows the setting or the time is up. Runs off the window's thread, within the Apply job.

#include "ipconfig/ConnectionState.h"
#include "ipconfig/Profile.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tarnelo {

class IAdapters;
class IChangeWait;

// What was applied, as far as the connection can show it.
struct AppliedSetting {
    bool dhcp = false;
    IPv4Number address = 0; // static only
    IPv4Number mask = 0;    // static only

    bool operator==(const AppliedSetting&) const = default;
};

// The setting the applied values ask for; nothing when a static address or mask is not an address (then nothing
// can be checked).
std::optional<AppliedSetting> AppliedSettingOf(const Profile& values);

struct AppliedCheck {
    enum class Kind {
        Took,           // the connection shows the setting
        NeverTook,      // it did not within the time; shown is what it shows instead
        AddressInUse,   // another machine holds the address, and the connection does not use it; shown as above
        AdapterUnknown, // the system lists no adapter of that name: not checked, nothing to tell
        Unreadable,     // the adapters could not be read within the time
    };
    Kind kind = Kind::Unreadable;
    ConnectionState shown;

    bool operator==(const AppliedCheck&) const = default;
};

inline constexpr std::chrono::milliseconds kAppliedCheckTime{10'000};
// How long one wait lasts where the system reports no change.
inline constexpr std::chrono::milliseconds kAppliedRecheckInterval{500};

// Watches the adapter named adapterName (the connection's key name) until it shows the setting: DHCP on, or a usable
// address with the mask. An address another machine holds will not become usable: that ends the check at once. The
// wait must be listening before the values are applied, or a change in between is only seen at the next interval.
AppliedCheck CheckApplied(const AppliedSetting& applied, std::string_view adapterName, const IAdapters& adapters,
                          IChangeWait& wait, std::chrono::milliseconds within = kAppliedCheckTime);

// What to tell the user of a check; nothing when there is nothing to tell (it took, or it was not checked).
std::optional<std::string> AppliedCheckMessage(const AppliedCheck& check);

} // namespace tarnelo
