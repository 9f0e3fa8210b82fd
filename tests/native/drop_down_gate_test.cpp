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

TEST(DropDownGateTest, APressWithin100msOfTheMenuClosingIsSwallowedOnce) {
    DropDownGate gate;
    ASSERT_EQ(gate.Press(true, true, 1000), poDropDown);
    gate.MenuClosed(1200);
    EXPECT_EQ(gate.Press(true, true, 1299), poSwallow);
    EXPECT_EQ(gate.LastDropDownTick(), 0u);
    EXPECT_FALSE(gate.TakeClick()); // the swallowed click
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

TEST(DropDownGateTest, TheClickAfterADropDownIsSwallowedWhateverStartsIt) {
    DropDownGate gate;
    gate.MenuClosed(1200);
    EXPECT_TRUE(gate.SkipClick());
    // A keyboard click much later is still the one swallowed.
    EXPECT_FALSE(gate.TakeClick());
    EXPECT_TRUE(gate.TakeClick());
}

} // namespace
} // namespace tarnelo
