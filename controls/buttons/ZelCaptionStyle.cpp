#include "controls/buttons/ZelCaptionStyle.h"

#include "controls/buttons/CaptionLayout.h"

namespace tarnelo {

void TZelCaptionStyle::Changed() {
    if (OnChanged) {
        OnChanged(*this);
    }
}

void TZelCaptionStyle::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TZelCaptionStyle*>(source);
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
    if (value != FTextStyle) {
        FTextStyle = value;
        Changed();
    }
}

// The shadow settings show only in the shadow effect, the outline settings only in the outline effect, so only
// there does a change repaint.
void TZelCaptionStyle::SetShadowColor(TColor value) {
    if (value != FShadowColor) {
        FShadowColor = value;
        if (FTextStyle == TZelTextStyle::ztsShadow) {
            Changed();
        }
    }
}

void TZelCaptionStyle::SetShadowDepth(int value) {
    if (value != FShadowDepth) {
        FShadowDepth = value;
        if (FTextStyle == TZelTextStyle::ztsShadow) {
            Changed();
        }
    }
}

void TZelCaptionStyle::SetShadowDirection(TZelShadowDirection value) {
    if (value != FShadowDirection) {
        FShadowDirection = value;
        if (FTextStyle == TZelTextStyle::ztsShadow) {
            Changed();
        }
    }
}

void TZelCaptionStyle::SetOutlineFillColor(TColor value) {
    if (value != FOutlineFillColor) {
        FOutlineFillColor = value;
        if (FTextStyle == TZelTextStyle::ztsOutline) {
            Changed();
        }
    }
}

void TZelCaptionStyle::SetOutlineWidth(int value) {
    if (value != FOutlineWidth) {
        FOutlineWidth = value;
        if (FTextStyle == TZelTextStyle::ztsOutline) {
            Changed();
        }
    }
}

void TZelCaptionStyle::SetAllowRotation(bool value) {
    if (value != FAllowRotation) {
        FAllowRotation = value;
        if (!FAllowRotation && FAngle != 0) {
            SetAngle(0);
        }
    }
}

void TZelCaptionStyle::SetRightAnglesOnly(bool value) {
    if (value != FRightAnglesOnly) {
        FRightAnglesOnly = value;
        if (FRightAnglesOnly) {
            SetAngle(FAngle);
        }
    }
}

} // namespace tarnelo
