// A button's native window and the object that holds it: whichever goes first, the other is left whole.

#include "ButtonHost.h"
#include "controls/buttons/ZelButton.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

namespace tarnelo {
namespace {

using button_host::ButtonHost;

TEST(ButtonHandleTest, AWindowDestroyedUnderTheButtonIsForgottenAndItsCaptionKept) {
    ButtonHost host;
    TZelButton button;
    button.CreateHandle(host.Handle(), 100, {10, 10, 85, 35}, "&Go");
    button.SetCaption("적용");
    const HWND window = button.Handle();

    ::DestroyWindow(window);
    EXPECT_EQ(button.Handle(), nullptr);
    EXPECT_EQ(button.Caption(), "적용");
    EXPECT_EQ(button.Theme(), nullptr);

    // Without its window the button keeps what it is told, and touches no handle.
    button.SetCaption("저장");
    button.SetEnabled(false);
    button.SetDefault(true);
    EXPECT_EQ(button.Caption(), "저장");
    EXPECT_FALSE(button.Enabled());

    // A new window is the button's again.
    button.CreateHandle(host.Handle(), 100, {10, 10, 85, 35}, button.Caption());
    ASSERT_NE(button.Handle(), nullptr);
    int clicks = 0;
    button.OnClick = [&] { ++clicks; };
    button.SetEnabled(true);
    ::SendMessageW(button.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 1);
}

TEST(ButtonHandleTest, AButtonThatGoesTakesItsWindowAndTheParentGoesOn) {
    ButtonHost host;
    auto button = std::make_unique<TZelButton>();
    button->CreateHandle(host.Handle(), 100, {10, 10, 85, 35}, "&Go");
    const HWND window = button->Handle();
    ::SetFocus(window);
    ButtonHost::Pump();

    button.reset();
    EXPECT_FALSE(::IsWindow(window));

    // What the parent still does reaches no button that has gone.
    TZelButton other;
    other.CreateHandle(host.Handle(), 101, {90, 10, 165, 35}, "&Other");
    int clicks = 0;
    other.OnClick = [&] { ++clicks; };
    ::RedrawWindow(host.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ::SendMessageW(other.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace tarnelo
