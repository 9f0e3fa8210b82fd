#include "controls/buttons/DropDownGate.h"

namespace tarnelo {

TPressOutcome DropDownGate::Press(bool hasMenu, bool plainLeft, std::uint32_t now) {
    FSkipClick = false; // a new press: whatever an earlier one left pending is over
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

void DropDownGate::ReleaseEnds() {
    FReleasing = false;
    FSkipClick = false; // the press it was kept for is over
}

bool DropDownGate::TakeClick() {
    const bool swallow = FSkipClick && FReleasing;
    FSkipClick = false;
    return !swallow;
}

} // namespace tarnelo
