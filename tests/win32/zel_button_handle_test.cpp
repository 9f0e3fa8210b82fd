// A button's native window and the object that holds it: whichever goes first, the other is left whole.

#include "ButtonHost.h"
#include "controls/buttons/ZelButton.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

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

// Someone else's subclass over the button's window (an accessibility tool's, say) outlives the button object: the
// window's last messages still reach it, and under it the control's own procedure, which the button's own
// procedure, left under that subclass, hands them on to.
TEST(ButtonHandleTest, AButtonThatGoesUnderAnotherSubclassLeavesTheWindowsLastMessagesWhole) {
    struct Heard {
        int clicks = 0;
        int lastMessages = 0;
    } heard;
    const SUBCLASSPROC over = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR data) -> LRESULT {
        auto* h = reinterpret_cast<Heard*>(data);
        if (message == WM_NCDESTROY) {
            ++h->lastMessages;
        }
        const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
        // The control's text still answers after the object went: the button's procedure passed it on.
        if (message == WM_DESTROY) {
            wchar_t text[8]{};
            h->lastMessages += ::GetWindowTextW(window, text, 8) == 3 ? 1 : 0;
        }
        return result;
    };
    ButtonHost host;
    auto button = std::make_unique<TZelButton>();
    button->CreateHandle(host.Handle(), 100, {10, 10, 85, 35}, "&Go");
    button->OnClick = [&] { ++heard.clicks; };
    const HWND window = button->Handle();
    ASSERT_TRUE(::SetWindowSubclass(window, over, 1, reinterpret_cast<DWORD_PTR>(&heard)));

    // Through the other subclass to the button.
    ::SendMessageW(window, BM_CLICK, 0, 0);
    EXPECT_EQ(heard.clicks, 1);

    button.reset();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(heard.lastMessages, 2);
    EXPECT_EQ(heard.clicks, 1);
}

} // namespace
} // namespace tarnelo
