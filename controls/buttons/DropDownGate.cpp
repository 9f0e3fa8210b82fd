#include "controls/buttons/DropDownGate.h"

namespace tarnelo {

TPressOutcome DropDownGate::Press(bool hasMenu, bool plainLeft, std::uint32_t now) {
    if (!hasMenu || !plainLeft) {
        return TPressOutcome::poNone;
    }
    // Unsigned difference: right also across the tick count's wrap after 49.7 days.
    if (FLastDropDownTick != 0 && now - FLastDropDownTick < kDropDownGuardMs) {
        FSkipClick = true;
        FLastDropDownTick = 0;
        return TPressOutcome::poSwallow;
    }
    return TPressOutcome::poDropDown;
}

void DropDownGate::MenuClosed(std::uint32_t now) {
    FSkipClick = true;
    FLastDropDownTick = now;
}

bool DropDownGate::TakeClick() {
    if (FSkipClick) {
        FSkipClick = false;
        return false;
    }
    return true;
}

} // namespace tarnelo
