#include "controls/buttons/ZelCaptionStyle.h"

#include "controls/buttons/CaptionLayout.h"
#include "controls/framework/Change.h"

namespace tarnelo {

void TZelCaptionStyle::Changed() {
    if (OnChanged) {
        OnChanged(*this);
    }
}

void TZelCaptionStyle::Assign(const TPersistent* source) {
    const auto* other = KindCast<TZelCaptionStyle>(source);
    if (other == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    FAngle = other->FAngle;
    FTextStyle = other->FTextStyle;
    FShadowColor = other->FShadowColor;
    FShadowDepth = other->FShadowDepth;
    FShadowDirection = other->FShadowDirection;
    FAllowRotation = other->FAllowRotation;
    FRightAnglesOnly = other->FRightAnglesOnly;
    Changed();
}

void TZelCaptionStyle::SetAngle(int value) {
    FAngle = NextAngle(value, FAngle, FAllowRotation, FRightAnglesOnly);
    Changed();
}

void TZelCaptionStyle::SetTextStyle(TZelTextStyle value) {
    if (Change(FTextStyle, value)) {
        Changed();
    }
}

// The shadow settings show only in the shadow effect, the outline settings only in the outline effect, so only
// there does a change repaint.
void TZelCaptionStyle::SetShadowColor(TColor value) {
    if (Change(FShadowColor, value) && FTextStyle == TZelTextStyle::ztsShadow) {
        Changed();
    }
}

void TZelCaptionStyle::SetShadowDepth(int value) {
    if (Change(FShadowDepth, value) && FTextStyle == TZelTextStyle::ztsShadow) {
        Changed();
    }
}

void TZelCaptionStyle::SetShadowDirection(TZelShadowDirection value) {
    if (Change(FShadowDirection, value) && FTextStyle == TZelTextStyle::ztsShadow) {
        Changed();
    }
}

void TZelCaptionStyle::SetOutlineFillColor(TColor value) {
    if (Change(FOutlineFillColor, value) && FTextStyle == TZelTextStyle::ztsOutline) {
        Changed();
    }
}

void TZelCaptionStyle::SetOutlineWidth(int value) {
    if (Change(FOutlineWidth, value) && FTextStyle == TZelTextStyle::ztsOutline) {
        Changed();
    }
}

void TZelCaptionStyle::SetAllowRotation(bool value) {
    if (Change(FAllowRotation, value) && !FAllowRotation && FAngle != 0) {
        SetAngle(0);
    }
}

void TZelCaptionStyle::SetRightAnglesOnly(bool value) {
    if (Change(FRightAnglesOnly, value) && FRightAnglesOnly) {
        SetAngle(FAngle);
    }
}

} // namespace tarnelo
