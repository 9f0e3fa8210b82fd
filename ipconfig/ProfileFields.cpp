/*
 * Copies a Profile to and from the window by looping over kProfileFields and reaching each member
 * through its pointer; only ProfileShownIn touches the check box.
 */
#include "ipconfig/ProfileFields.h"

namespace tarnelo {

Profile ProfileShownIn(const IProfileView& view) {
    Profile profile;
    profile.UseDHCP = view.AutoChecked();
    for (const ProfileField& field : kProfileFields) {
        profile.*field.member = view.FieldText(field.field);
    }
    return profile;
}

void ShowFields(IProfileView& view, const Profile& profile) {
    for (const ProfileField& field : kProfileFields) {
        view.SetFieldText(field.field, profile.*field.member);
    }
}

} // namespace tarnelo
