// What a push button promises beside its looks, with real buttons in a window that keeps the handshake: the
// default look follows the focus through the whole window, Enter, Escape and the caption's letter click the right
// button, a click sets the window's modal result, a drop-down never eats a later click, an action is followed.

#include "ButtonHost.h"
#include "Pixels.h"
#include "controls/buttons/ZelButton.h"
#include "controls/framework/Action.h"
#include "controls/framework/ImageList.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace tarnelo {
namespace {

using button_host::ButtonHost;

class ButtonContractTest : public ::testing::Test {
protected:
    ButtonContractTest() {
        edit = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 100, 22,
                                 host.Handle(), reinterpret_cast<HMENU>(200), ::GetModuleHandleW(nullptr), nullptr);
        byDefault.SetDefault(true);
        byDefault.CreateHandle(host.Handle(), 201, {10, 40, 85, 65}, "기본");
        plain.CreateHandle(host.Handle(), 202, {95, 40, 170, 65}, "&Go");
        byCancel.SetCancel(true);
        byCancel.CreateHandle(host.Handle(), 203, {180, 40, 255, 65}, "취소");
        for (auto* button : {&byDefault, &plain, &byCancel}) {
            button->OnClick = [this, button] {
                clicked.push_back(button);
                resultAtClick.push_back(host.ModalResult());
            };
        }
        ::SetFocus(edit);
        Pump();
    }

    // The window's messages as a program's loop with the dialog keyboard runs them.
    void Pump() {
        MSG msg{};
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!::IsDialogMessageW(host.Handle(), &msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
    }

    // A key as the user types it into the focused control.
    void Type(UINT message, WPARAM key, LPARAM flags = 0) {
        ::PostMessageW(::GetFocus(), message, key, flags);
        Pump();
    }

    // Whether the plain face shows the frame of the default look (or of the focus) around it.
    static bool Framed(const TZelCustomBtn& button) {
        TBitmap shot(button.Width(), button.Height());
        ::SendMessageW(button.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(shot.DC()), PRF_CLIENT);
        return pixels::At(shot, 0, 0) == pixels::SysColor(COLOR_WINDOWFRAME);
    }

    ButtonHost host;
    HWND edit = nullptr;
    TZelBitBtn byDefault;
    TZelBitBtn plain;
    TZelBitBtn byCancel;
    std::vector<TZelCustomBtn*> clicked;
    std::vector<int> resultAtClick;
};

TEST_F(ButtonContractTest, TheDefaultLookFollowsTheFocusThroughTheWholeWindow) {
    struct Step {
        const char* focus;
        HWND target;
        bool defaultFramed;
        bool plainFramed;
    };
    const Step walk[] = {{"edit", edit, true, false},
                         {"plain button", plain.Handle(), false, true},
                         {"edit again", edit, true, false},
                         {"default button", byDefault.Handle(), true, false}};
    for (const Step& step : walk) {
        ::SetFocus(step.target);
        Pump();
        EXPECT_EQ(byDefault.DefaultLook(), step.defaultFramed) << step.focus;
        EXPECT_EQ(Framed(byDefault), step.defaultFramed) << step.focus;
        EXPECT_EQ(plain.DefaultLook(), step.plainFramed) << step.focus;
        EXPECT_EQ(Framed(plain), step.plainFramed) << step.focus;
    }

    // Default changed on buttons that stand in the window, with the focus on the edit box.
    ::SetFocus(edit);
    Pump();
    plain.SetDefault(true);
    byDefault.SetDefault(false);
    EXPECT_TRUE(plain.DefaultLook());
    EXPECT_TRUE(Framed(plain));
    EXPECT_FALSE(byDefault.DefaultLook());
    EXPECT_FALSE(Framed(byDefault));
}

TEST_F(ButtonContractTest, EnterEscapeAndTheCaptionsLetterClickTheirButtons) {
    Type(WM_KEYDOWN, VK_RETURN);
    Type(WM_KEYDOWN, VK_ESCAPE);
    Type(WM_SYSCHAR, 'g', LPARAM{1} << 29); // Alt+G
    EXPECT_EQ(clicked, (std::vector<TZelCustomBtn*>{&byDefault, &byCancel, &plain}));

    // On a button, Enter clicks that button: it holds the default look now.
    clicked.clear();
    ::SetFocus(byCancel.Handle());
    Pump();
    Type(WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(clicked, (std::vector<TZelCustomBtn*>{&byCancel}));
}

TEST_F(ButtonContractTest, AClickSetsTheWindowsModalResultBeforeItsHandlerAndASwallowedOneDoesNot) {
    byDefault.SetModalResult(IDOK);
    byCancel.SetModalResult(IDCANCEL);
    Type(WM_KEYDOWN, VK_RETURN);
    Type(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(resultAtClick, (std::vector<int>{IDOK, IDCANCEL}));
    EXPECT_EQ(host.ModalResult(), IDCANCEL);

    // The press that pops a menu up clicks nothing and leaves the result alone.
    TPopupMenu menu;
    menu.Add("하나", [] {});
    menu.OnPopup = [](int, int) {
        ::SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
            ::KillTimer(nullptr, id);
            ::EndMenu();
        });
    };
    plain.SetModalResult(7);
    plain.SetDropDownMenu(&menu);
    ::SendMessageW(plain.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageW(plain.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(clicked.size(), 2u);
    EXPECT_EQ(host.ModalResult(), IDCANCEL);
}

// A menu dismissed with Escape took the release of the press that opened it: the button never gets that press's
// click, and a later click from the keyboard is the user's own.
TEST_F(ButtonContractTest, AClickAfterADismissedDropDownIsNeverLost) {
    TPopupMenu menu;
    menu.Add("하나", [] {});
    menu.OnPopup = [](int, int) {
        ::SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
            ::KillTimer(nullptr, id);
            INPUT escape[2]{};
            escape[0].type = escape[1].type = INPUT_KEYBOARD;
            escape[0].ki.wVk = escape[1].ki.wVk = VK_ESCAPE;
            escape[1].ki.dwFlags = KEYEVENTF_KEYUP;
            ::SendInput(2, escape, sizeof(INPUT));
            ::SetTimer(nullptr, 0, 500, [](HWND, UINT, UINT_PTR later, DWORD) {
                ::KillTimer(nullptr, later);
                ::EndMenu(); // in case the keys went elsewhere
            });
        });
    };
    plain.SetDropDownMenu(&menu);
    ::SetFocus(plain.Handle());
    Pump();
    ::SendMessageW(plain.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageW(plain.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(clicked.empty()) << "the press that opened the menu";

    ButtonHost::Pump(100);
    ::SendMessageW(plain.Handle(), WM_KEYDOWN, VK_SPACE, 0);
    ::SendMessageW(plain.Handle(), WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(clicked, (std::vector<TZelCustomBtn*>{&plain})) << "Space on the button";
}

TEST_F(ButtonContractTest, AButtonFollowsItsActionsChanges) {
    button_host::ActionWithImages linked;
    TCustomAction& action = linked.action;
    action.SetCaption("처음");
    plain.SetAction(&action);
    EXPECT_EQ(plain.Caption(), "처음");

    action.SetCaption("나중");
    action.SetEnabled(false);
    action.SetHint("도움말");
    action.SetImageIndex(1);
    EXPECT_EQ(plain.Caption(), "나중");
    EXPECT_FALSE(plain.Enabled());
    EXPECT_EQ(plain.Hint(), "도움말");
    EXPECT_EQ(plain.Images(), &linked.images);
    EXPECT_EQ(plain.ImageIndex(), 1);

    // Once the button lets go of the action, the action's changes stay with it.
    plain.SetAction(nullptr);
    action.SetCaption("떠난 뒤");
    EXPECT_EQ(plain.Caption(), "나중");
}

// A button that the test tells of a change, as a component that the button follows would.
class TToldButton : public TZelBitBtn {
public:
    using TZelBitBtn::ActionChange;
};

// The release build has no dynamic_cast: the button asks the component itself whether it is an action.
TEST(ButtonActionTest, OnlyAnActionsChangeSetsTheButton) {
    button_host::ActionWithImages linked;
    linked.action.SetCaption("동작");
    linked.action.SetImageIndex(1);
    TToldButton button;
    button.SetCaption("버튼");
    button.ActionChange(&linked.list, false); // a component, but no action
    EXPECT_EQ(button.Caption(), "버튼");
    EXPECT_EQ(button.Images(), nullptr);
    button.ActionChange(&linked.action, false);
    EXPECT_EQ(button.Caption(), "동작");
    EXPECT_EQ(button.Images(), &linked.images);
    EXPECT_EQ(button.ImageIndex(), 1);
}

TEST_F(ButtonContractTest, AMeasureRequestGetsTheButtonsSize) {
    MEASUREITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = 202;
    EXPECT_NE(::SendMessageW(host.Handle(), WM_MEASUREITEM, 202, reinterpret_cast<LPARAM>(&item)), 0);
    EXPECT_EQ(item.itemWidth, 75u);
    EXPECT_EQ(item.itemHeight, 25u);
}

} // namespace
} // namespace tarnelo
