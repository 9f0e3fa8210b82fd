#pragma once

// The five address fields of a profile in one table: the field of the first tab, the profile's member, the key in
// the profile file and the label the window shows. Whatever goes through every field loops over it.

#include "ipconfig/Profile.h"
#include "ipconfig/ProfileView.h"

#include <array>
#include <string>
#include <string_view>

namespace tarnelo {

struct ProfileField {
    AddressField field;
    std::string Profile::*member;
    std::string_view key;   // in the profile file
    std::string_view label; // as the window shows it
};

// In the order in which a profile stores them.
inline constexpr std::array<ProfileField, 5> kProfileFields = {{
    {AddressField::IPAddress, &Profile::IPAddress, "IPAddress", "IP 주소"},
    {AddressField::SubnetMask, &Profile::SubnetMask, "SubnetMask", "서브넷 마스크"},
    {AddressField::Gateway, &Profile::Gateway, "Gateway", "기본 게이트웨이"},
    {AddressField::PrimaryDNS, &Profile::PrimaryDNS, "PrimaryDNS", "기본 설정 DNS 서버"},
    {AddressField::SecondaryDNS, &Profile::SecondaryDNS, "SecondaryDNS", "보조 DNS 서버"},
}};

// The key of the check box's value, stored before the five fields.
inline constexpr std::string_view kUseDHCPKey = "UseDHCP";

// The check box and the five fields as the window shows them, unsaved edits included.
Profile ProfileShownIn(const IProfileView& view);

// Puts the profile's five texts into the fields (the check box is the caller's: setting it may empty them).
void ShowFields(IProfileView& view, const Profile& profile);

} // namespace tarnelo
