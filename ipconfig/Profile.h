#pragma once

#include <string>

namespace tarnelo {

// One named IPv4 setting, stored as typed: nothing here is validated.
struct Profile {
    bool UseDHCP = true;
    std::string IPAddress;
    std::string SubnetMask;
    std::string Gateway;
    std::string PrimaryDNS;
    std::string SecondaryDNS;

    bool operator==(const Profile&) const = default;
};

} // namespace tarnelo
