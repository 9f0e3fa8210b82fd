#pragma once

// When a press on a button with a drop-down menu pops the menu up, and which click the button swallows. A press
// that closes the menu (the system hands it on to the button) would pop it straight up again; a press within
// 100 ms of the menu closing therefore shows nothing. The click that ends a press which popped the menu up (or
// was refused it) is not the button's own; once that press is over, the next click is the user's again, however
// it comes (a press whose release the menu took never ends in a click of its own).

#include <cstdint>

namespace tarnelo {

// The mouse buttons and keys held with a press, as the press message's key flags carry them (MK_*).
inline constexpr unsigned kKeyLeft = 0x1;
inline constexpr unsigned kKeyRight = 0x2;
inline constexpr unsigned kKeyShift = 0x4;
inline constexpr unsigned kKeyControl = 0x8;
inline constexpr unsigned kKeyMiddle = 0x10;
inline constexpr unsigned kKeyX1 = 0x20;
inline constexpr unsigned kKeyX2 = 0x40;

// A left press with no other mouse button, and neither Shift, Ctrl nor Alt.
constexpr bool PlainLeftPress(unsigned keyFlags, bool altDown) {
    return keyFlags == kKeyLeft && !altDown;
}

inline constexpr std::uint32_t kDropDownGuardMs = 100;

enum class TPressOutcome : std::uint8_t {
    poNone,     // an ordinary press
    poSwallow,  // too soon after the menu closed: nothing pops up, the mouse is let go, one click is swallowed
    poDropDown, // pop the menu up
};

class DropDownGate {
public:
    // A press; the menu counts only on a plain left press.
    TPressOutcome Press(bool hasMenu, bool plainLeft, std::uint32_t now);
    // The menu has closed at this tick.
    void MenuClosed(std::uint32_t now);
    // The release that ends a press is being handled; a click in between ends that press.
    void ReleaseBegins() { FReleasing = true; }
    void ReleaseEnds();
    // A click: false when it ends the press that popped the menu up or was refused it.
    bool TakeClick();

    std::uint32_t LastDropDownTick() const { return FLastDropDownTick; }
    bool SkipClick() const { return FSkipClick; }

private:
    std::uint32_t FLastDropDownTick = 0; // 0: no menu closed on record
    bool FSkipClick = false;
    bool FReleasing = false;
};

} // namespace tarnelo
