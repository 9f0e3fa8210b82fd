#include "controls/buttons/DropDownGate.h"

#include <gtest/gtest.h>

namespace tarnelo {
namespace {

using enum TPressOutcome;

TEST(DropDownGateTest, OnlyAPlainLeftPressCounts) {
    EXPECT_TRUE(PlainLeftPress(kKeyLeft, false));
    for (const unsigned extra : {kKeyRight, kKeyShift, kKeyControl, kKeyMiddle, kKeyX1, kKeyX2}) {
        EXPECT_FALSE(PlainLeftPress(kKeyLeft | extra, false)) << extra;
    }
    EXPECT_FALSE(PlainLeftPress(kKeyLeft, true)); // Alt
    EXPECT_FALSE(PlainLeftPress(kKeyRight, false));

    DropDownGate gate;
    EXPECT_EQ(gate.Press(false, true, 5000), poNone);
    EXPECT_EQ(gate.Press(true, false, 5000), poNone);
    EXPECT_TRUE(gate.TakeClick());
}

// The button brackets the handling of a press's release; the click of that press comes in between.
bool ReleaseClicks(DropDownGate& gate) {
    gate.ReleaseBegins();
    const bool clicked = gate.TakeClick();
    gate.ReleaseEnds();
    return clicked;
}

TEST(DropDownGateTest, APressWithin100msOfTheMenuClosingIsSwallowedOnce) {
    DropDownGate gate;
    ASSERT_EQ(gate.Press(true, true, 1000), poDropDown);
    gate.MenuClosed(1200);
    EXPECT_EQ(gate.Press(true, true, 1299), poSwallow);
    EXPECT_EQ(gate.LastDropDownTick(), 0u);
    EXPECT_FALSE(ReleaseClicks(gate)); // the swallowed click
    EXPECT_TRUE(gate.TakeClick());
    // The guard is used up: the next press pops the menu up again.
    EXPECT_EQ(gate.Press(true, true, 1300), poDropDown);
}

TEST(DropDownGateTest, APressAt100msOrLaterPopsUpAgain) {
    DropDownGate gate;
    gate.MenuClosed(1200);
    EXPECT_EQ(gate.Press(true, true, 1300), poDropDown);
    // A menu that closed just before the tick count wrapped still guards the next 100 ms.
    gate.MenuClosed(0xFFFFFFF0u);
    EXPECT_EQ(gate.Press(true, true, 0x20), poSwallow);
}

// Only the click that ends the press of the drop-down is swallowed: a press whose release the menu took leaves
// the next click, from the keyboard minutes later, to the user.
TEST(DropDownGateTest, OnlyTheClickEndingThePressOfTheDropDownIsSwallowed) {
    struct Case {
        const char* name;
        bool releaseReachesTheButton; // the press ends on the button rather than in the menu
        bool releaseClicks;           // the native button turns that release into a click
    };
    for (const Case c : {Case{"release taken by the menu", false, false}, Case{"release without a click", true, false},
                         Case{"release with a click", true, true}}) {
        DropDownGate gate;
        ASSERT_EQ(gate.Press(true, true, 1000), poDropDown) << c.name;
        gate.MenuClosed(1200);
        EXPECT_TRUE(gate.SkipClick()) << c.name;
        if (c.releaseReachesTheButton) {
            gate.ReleaseBegins();
            if (c.releaseClicks) {
                EXPECT_FALSE(gate.TakeClick()) << c.name << ": the press's own click";
            }
            gate.ReleaseEnds();
        }
        EXPECT_TRUE(gate.TakeClick()) << c.name << ": a later keyboard click";
        EXPECT_FALSE(gate.SkipClick()) << c.name;
    }
    // A later press that pops nothing up (Shift held) clicks, whatever an earlier drop-down left pending.
    DropDownGate gate;
    ASSERT_EQ(gate.Press(true, true, 1000), poDropDown);
    gate.MenuClosed(1200);
    EXPECT_EQ(gate.Press(true, false, 5000), poNone);
    EXPECT_TRUE(ReleaseClicks(gate));
}

} // namespace
} // namespace tarnelo
