/*
 * Checks TSkinnedButtons, a list of button pointers bound to an owning component. Register appends
 * a button unless it is null or already listed, Unregister drops a listed one, and Notify calls
 * back each listed button in registration order. Removals made inside a Notify callback take
 * effect during the walk. Once the owner has begun destruction, the list neither changes nor
 * notifies.
 */
#include "controls/buttons/SkinnedButtons.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarnelo {
namespace {

// Carries only a name, so callbacks can record who was told.
struct Button {
    std::string name;
};

// A skinner as far as its list goes; what it does on its way out is the test's.
class Skinner : public TComponent {
public:
    TSkinnedButtons<Button> buttons{*this};
    std::function<void(Skinner&)> whileDestroying;

    // BeginDestruction runs before the hook, so the hook sees the component already marked as
    // going.
    ~Skinner() {
        BeginDestruction();
        if (whileDestroying) {
            whileDestroying(*this);
        }
    }
};

// Collects names in the order Notify visits them; Notify is callable on a const list.
std::vector<std::string> Told(const TSkinnedButtons<Button>& buttons) {
    std::vector<std::string> told;
    buttons.Notify([&](Button& b) { told.push_back(b.name); });
    return told;
}

TEST(SkinnedButtonsTest, ButtonsAreToldOnceEachInTheOrderTheyRegistered) {
    Button a{"a"}, b{"b"}, c{"c"};
    Skinner skinner;
    skinner.buttons.Register(&b);
    skinner.buttons.Register(&a);
    // The duplicate keeps b at its first place instead of adding a second entry.
    skinner.buttons.Register(&b); // listed already
    skinner.buttons.Register(nullptr);
    skinner.buttons.Register(&c);
    EXPECT_EQ(Told(skinner.buttons), (std::vector<std::string>{"b", "a", "c"}));
}

TEST(SkinnedButtonsTest, UnregisteringRemovesOnlyAListedButton) {
    Button a{"a"}, b{"b"}, c{"c"};
    Skinner skinner;
    skinner.buttons.Register(&a);
    skinner.buttons.Register(&b);
    skinner.buttons.Unregister(&c); // not listed
    skinner.buttons.Unregister(nullptr);
    skinner.buttons.Unregister(&a);
    EXPECT_EQ(Told(skinner.buttons), (std::vector<std::string>{"b"}));
    skinner.buttons.Register(&a); // back at the end
    EXPECT_EQ(Told(skinner.buttons), (std::vector<std::string>{"b", "a"}));
}

TEST(SkinnedButtonsTest, AButtonThatLeavesDuringTheWalkIsNotToldAndNoneIsSkipped) {
    Button a{"a"}, b{"b"}, c{"c"}, d{"d"};
    Skinner skinner;
    for (Button* button : {&a, &b, &c, &d}) {
        skinner.buttons.Register(button);
    }
    std::vector<std::string> told;
    skinner.buttons.Notify([&](Button& button) {
        told.push_back(button.name);
        if (&button == &a) {
            skinner.buttons.Unregister(&a); // itself: the next one must not slip past
            skinner.buttons.Unregister(&c); // a later one: it must not be told
        }
    });
    EXPECT_EQ(told, (std::vector<std::string>{"a", "b", "d"}));
}

TEST(SkinnedButtonsTest, NothingChangesAndNoButtonIsToldWhileTheSkinnerIsDestroyed) {
    Button a{"a"}, b{"b"};
    std::vector<std::string> listed;
    std::vector<std::string> told;
    {
        Skinner skinner;
        skinner.buttons.Register(&a);
        skinner.whileDestroying = [&](Skinner& s) {
            s.buttons.Register(&b);
            s.buttons.Unregister(&a);
            s.buttons.Notify([&](Button& button) { told.push_back(button.name); });
            for (const Button* button : s.buttons.Items()) {
                listed.push_back(button->name);
            }
        };
    }
    // Neither the Register of b nor the Unregister of a took effect, and Notify told nobody.
    EXPECT_EQ(listed, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(told.empty());
}

} // namespace
} // namespace tarnelo
