// The library's buttons driven as real windows: presses, clicks, the drop-down menu, hover, focus, the
// references they hold to other components, and what a paint leaves behind.

#include "ButtonHost.h"
#include "GdiCount.h"
#include "controls/buttons/ZelButton.h"
#include "controls/drawing/DcGuards.h"
#include "controls/framework/Action.h"
#include "controls/framework/ControlMessages.h"
#include "platform/win32/Handles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tarnelo {
namespace {

using button_host::ButtonHost;

constexpr UINT_PTR kCloseMenuTimer = 77;

// Every menu test closes its menu from a timer that runs inside the menu's modal loop.
void CALLBACK CloseMenu(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    ::EndMenu();
}

LPARAM At(int x, int y) {
    return MAKELPARAM(x, y);
}

class ButtonBehaviourTest : public ::testing::Test {
protected:
    ButtonBehaviourTest() {
        button.CreateHandle(host.Handle(), 100, {10, 10, 85, 35}, "&Go");
        button.OnClick = [this] { ++clicks; };
        button.OnError = [this](std::exception_ptr) { ++errors; };
        button.TickCount = [this] { return tick; };
        menu.Add("one", [] {});
        menu.OnPopup = [this](int x, int y) {
            popups.push_back({x, y});
            ::SetTimer(nullptr, kCloseMenuTimer, 50, CloseMenu);
        };
        ButtonHost::Pump();
    }

    void Press(WPARAM keys = MK_LBUTTON) {
        ::SendMessageW(button.Handle(), WM_LBUTTONDOWN, keys, At(5, 5));
        ::SendMessageW(button.Handle(), WM_LBUTTONUP, keys & ~static_cast<WPARAM>(MK_LBUTTON), At(5, 5));
    }

    ButtonHost host;
    TZelBitBtn button;
    TPopupMenu menu;
    int clicks = 0;
    int errors = 0;
    std::uint32_t tick = 1000;
    std::vector<POINT> popups;
};

TEST_F(ButtonBehaviourTest, APressClicksAndADoubleClickGivesTwo) {
    Press();
    EXPECT_EQ(clicks, 1);
    ::SendMessageW(button.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, At(5, 5));
    ::SendMessageW(button.Handle(), WM_LBUTTONUP, 0, At(5, 5));
    EXPECT_EQ(clicks, 2);
    ::SendMessageW(button.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonBehaviourTest, APlainLeftPressPopsTheMenuUpUnderTheButtonAndItsClickIsSwallowed) {
    button.SetDropDownMenu(&menu);
    Press();
    ASSERT_EQ(popups.size(), 1u);
    POINT corner{0, 25};
    ::ClientToScreen(button.Handle(), &corner);
    EXPECT_EQ(popups[0].x, corner.x);
    EXPECT_EQ(popups[0].y, corner.y);
    EXPECT_EQ(clicks, 0) << "the press that popped the menu up is no click";
    // That press is over: the next click, however it comes, is the user's.
    EXPECT_FALSE(button.SkipClick());
    ::SendMessageW(button.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonBehaviourTest, ModifiersOrAnotherMouseButtonClickNormally) {
    button.SetDropDownMenu(&menu);
    for (const WPARAM keys : {MK_LBUTTON | MK_SHIFT, MK_LBUTTON | MK_CONTROL, MK_LBUTTON | MK_RBUTTON}) {
        Press(keys);
    }
    ::SendMessageW(button.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, At(5, 5));
    ::SendMessageW(button.Handle(), WM_RBUTTONUP, 0, At(5, 5));
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(clicks, 3);

    // Alt, as the keyboard state says it while the press is handled.
    INPUT alt[2]{};
    alt[0].type = alt[1].type = INPUT_KEYBOARD;
    alt[0].ki.wVk = alt[1].ki.wVk = VK_MENU;
    alt[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(1, &alt[0], sizeof(INPUT));
    ButtonHost::Pump(50);
    if (::GetKeyState(VK_MENU) < 0) {
        Press();
        EXPECT_TRUE(popups.empty()) << "Alt";
        EXPECT_EQ(clicks, 4);
    }
    ::SendInput(1, &alt[1], sizeof(INPUT));
    ButtonHost::Pump(50);
}

TEST_F(ButtonBehaviourTest, APressWithin100msOfTheMenuClosingShowsNothingAndSwallowsOneClick) {
    button.SetDropDownMenu(&menu);
    Press(); // the menu closes at tick 1000
    ASSERT_EQ(popups.size(), 1u);
    tick = 1099;
    ::SendMessageW(button.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    EXPECT_EQ(popups.size(), 1u);
    EXPECT_NE(::GetCapture(), button.Handle()) << "the mouse is let go";
    ::SendMessageW(button.Handle(), WM_LBUTTONUP, 0, At(5, 5));
    EXPECT_EQ(clicks, 0) << "the refused press is no click";
    ::SendMessageW(button.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 1);

    // The guard is spent: the next press pops the menu up; so does one 100 ms after a close.
    Press();
    EXPECT_EQ(popups.size(), 2u);
    tick += 100;
    Press();
    EXPECT_EQ(popups.size(), 3u);
}

TEST_F(ButtonBehaviourTest, HoverEnterAndLeaveRepaintAtOnce) {
    const int before = host.drawItems;
    ::SendMessageW(button.Handle(), WM_MOUSEMOVE, 0, At(5, 5));
    EXPECT_TRUE(button.MouseInControl());
    EXPECT_EQ(host.drawItems, before + 1);
    ::SendMessageW(button.Handle(), WM_MOUSEMOVE, 0, At(6, 5));
    EXPECT_EQ(host.drawItems, before + 1) << "no paint while the pointer stays";
    ::SendMessageW(button.Handle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(button.MouseInControl());
    EXPECT_EQ(host.drawItems, before + 2);

    // Disabled, the flag keeps what it had.
    ::SendMessageW(button.Handle(), WM_MOUSEMOVE, 0, At(5, 5));
    button.SetEnabled(false);
    ::SendMessageW(button.Handle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(button.MouseInControl());
}

TEST_F(ButtonBehaviourTest, RealPointerMovesEnterAndLeave) {
    RECT r{};
    ::GetWindowRect(button.Handle(), &r);
    ::SetCursorPos(r.left + 20, r.top + 10);
    ButtonHost::Pump(200);
    EXPECT_TRUE(button.MouseInControl());
    ::SetCursorPos(r.right + 100, r.bottom + 100);
    ButtonHost::Pump(300);
    EXPECT_FALSE(button.MouseInControl());
}

TEST_F(ButtonBehaviourTest, APushButtonToTheDialogKeyboardThatStaysOwnerDrawn) {
    const auto style = [&] { return ::GetWindowLongPtrW(button.Handle(), GWL_STYLE) & BS_TYPEMASK; };
    EXPECT_EQ(style(), BS_OWNERDRAW);
    EXPECT_EQ(::SendMessageW(button.Handle(), WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    ::SendMessageW(button.Handle(), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_TRUE(button.DefaultLook());
    EXPECT_EQ(style(), BS_OWNERDRAW);
    EXPECT_EQ(::SendMessageW(button.Handle(), WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    ::SendMessageW(button.Handle(), BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_FALSE(button.DefaultLook());
    EXPECT_EQ(style(), BS_OWNERDRAW);

    // The default look follows the focus.
    HWND edit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 100, 10, 60, 20, host.Handle(),
                                  nullptr, nullptr, nullptr);
    ::SetFocus(button.Handle());
    EXPECT_TRUE(button.DefaultLook());
    const int before = host.drawItems;
    ::SetFocus(edit);
    EXPECT_FALSE(button.DefaultLook());
    EXPECT_GT(host.drawItems, before);
    button.SetDefault(true);
    ::SetFocus(button.Handle());
    ::SetFocus(edit);
    EXPECT_TRUE(button.DefaultLook()) << "a default button keeps the look while an edit has the focus";
    win32::unique_hwnd owned(edit);
}

TEST_F(ButtonBehaviourTest, RemovalNoticesClearTheReferencesWithoutAPaint) {
    auto images = std::make_unique<TCustomImageList>(16, 16);
    auto dropDown = std::make_unique<TPopupMenu>();
    button.SetImages(images.get());
    button.SetImageIndex(0);
    button.SetDropDownMenu(dropDown.get());
    ::ValidateRect(button.Handle(), nullptr);
    images.reset();
    dropDown.reset();
    EXPECT_EQ(button.Images(), nullptr);
    EXPECT_EQ(button.DropDownMenu(), nullptr);
    EXPECT_FALSE(::GetUpdateRect(button.Handle(), nullptr, FALSE));
    Press();
    EXPECT_EQ(clicks, 1) << "no menu any more";
}

TEST_F(ButtonBehaviourTest, SkinnerRegistrationFollowsTheProperty) {
    struct Skinner : TZelCustomBtnSkinner {
        ~Skinner() { BeginDestruction(); }
        bool Transparent() const override { return false; }
        void PaintSkin(TCanvas&, const TRect&, TZelBtnState) override {}
        void RegisterButton(TZelCustomBtn* b) override { log.push_back(b != nullptr ? 'R' : '?'); }
        void UnregisterButton(TZelCustomBtn* b) override { log.push_back(b != nullptr ? 'U' : '?'); }
        std::string log;
    };
    Skinner kept;
    {
        TZelButton other;
        other.CreateHandle(host.Handle(), 101, {100, 10, 175, 35}, "");
        other.SetSkinner(&kept);
        ::ValidateRect(other.Handle(), nullptr);
        other.SetSkinner(&kept); // again: off and on, and a paint
        EXPECT_TRUE(::GetUpdateRect(other.Handle(), nullptr, FALSE));
        ::ValidateRect(other.Handle(), nullptr);
        ::SendMessageW(other.Handle(), CM_SKINCHANGED, 0, 0);
        EXPECT_TRUE(::GetUpdateRect(other.Handle(), nullptr, FALSE));
    }
    EXPECT_EQ(kept.log, "RURU") << "the button that goes leaves the list";

    auto going = std::make_unique<Skinner>();
    button.SetSkinner(going.get());
    ::ValidateRect(button.Handle(), nullptr);
    going.reset();
    EXPECT_EQ(button.Skinner(), nullptr);
    EXPECT_FALSE(::GetUpdateRect(button.Handle(), nullptr, FALSE));
}

TEST_F(ButtonBehaviourTest, SettersInvalidateOnlyWhenTheValueChanges) {
    const auto pending = [&] {
        const bool any = ::GetUpdateRect(button.Handle(), nullptr, FALSE) != FALSE;
        ::ValidateRect(button.Handle(), nullptr);
        return any;
    };
    pending();
    button.SetMargin(2);
    EXPECT_FALSE(pending());
    button.SetMargin(-1);
    EXPECT_TRUE(pending());
    button.SetMargin(-2);
    EXPECT_FALSE(pending());
    EXPECT_EQ(button.Margin(), -1) << "below -1 is ignored";
    button.SetUseGradient(true);
    EXPECT_TRUE(pending());
    button.SetImages(nullptr); // also the same list
    EXPECT_TRUE(pending());
    TBitmap glyph(40, 16);
    button.SetNumGlyphs(3);
    button.SetGlyph(glyph);
    EXPECT_TRUE(pending());
    EXPECT_EQ(button.NumGlyphs(), 3) << "40 x 16 is no strip of square cells";
    TBitmap strip(64, 16);
    button.SetGlyph(strip);
    EXPECT_EQ(button.NumGlyphs(), 4);
}

TEST_F(ButtonBehaviourTest, AChangeOfTheImageListPaintsWhatIsPendingAtOnce) {
    TCustomImageList images(16, 16);
    button.SetImages(&images);
    ::ValidateRect(button.Handle(), nullptr);
    const TBitmap strip(16, 16, TPixelFormat::pfDevice);
    win32::unique_hbitmap copy(static_cast<HBITMAP>(::CopyImage(strip.Handle(), IMAGE_BITMAP, 0, 0, 0)));
    int before = host.drawItems;
    images.AddMasked(copy.get(), RGB(255, 0, 255));
    EXPECT_EQ(host.drawItems, before) << "nothing pending, nothing painted";
    ::InvalidateRect(button.Handle(), nullptr, FALSE);
    before = host.drawItems;
    images.Clear();
    EXPECT_EQ(host.drawItems, before + 1);
}

TEST_F(ButtonBehaviourTest, AnActionWithAnImageGivesAButtonWithoutAGlyphItsImage) {
    button_host::ActionWithImages linked;
    TCustomAction& action = linked.action;
    action.SetImageIndex(2);
    button.SetAction(&action);
    EXPECT_EQ(button.Images(), &linked.images);
    EXPECT_EQ(button.ImageIndex(), 2);

    TZelBitBtn withGlyph;
    withGlyph.SetGlyph(TBitmap(48, 16, TPixelFormat::pfDevice));
    withGlyph.SetAction(&action);
    EXPECT_EQ(withGlyph.Images(), nullptr);
    EXPECT_EQ(withGlyph.ImageIndex(), -1);

    action.SetImageIndex(3); // beyond the list
    TZelBitBtn third;
    third.SetAction(&action);
    EXPECT_EQ(third.Images(), nullptr);
}

TEST_F(ButtonBehaviourTest, AnErrorInAPaintIsShownAfterThePaint) {
    struct Failing : TZelBitBtn {
        void DrawContents(const DRAWITEMSTRUCT&) override { throw std::runtime_error("contents"); }
    } failing;
    failing.CreateHandle(host.Handle(), 102, {10, 50, 85, 75}, "");
    std::vector<bool> shownWhilePainting;
    bool painting = false;
    failing.OnError = [&](std::exception_ptr) { shownWhilePainting.push_back(painting); };
    painting = true;
    ::RedrawWindow(failing.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    painting = false;
    EXPECT_TRUE(shownWhilePainting.empty());
    ButtonHost::Pump();
    EXPECT_EQ(shownWhilePainting, std::vector<bool>{false});

    // A handler's error is shown at once.
    button.OnClick = [] { throw std::runtime_error("click"); };
    ::SendMessageW(button.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(errors, 1);
}

// Counts this process's GDI objects around many paints of a button with a caption, an image-list image and
// a disabled glyph; a paint that leaks one brush shows that the count would see a leak.
class LeakingButton : public TZelBitBtn {
public:
    bool leak = false;

protected:
    void DrawContents(const DRAWITEMSTRUCT& drawItem) override {
        TZelBitBtn::DrawContents(drawItem);
        if (leak) {
            [[maybe_unused]] HBRUSH lost = ::CreateSolidBrush(RGB(1, 2, 3));
        }
    }
};

// The button draws with the font its parent gave it, every attribute kept: a font twice as wide (lfWidth) gives a
// caption twice as wide, which a font made again from the face, height and style would not.
TEST_F(ButtonBehaviourTest, TheCaptionIsDrawnWithTheParentsFontAsGiven) {
    ::SetWindowPos(button.Handle(), nullptr, 0, 0, 280, 40, SWP_NOMOVE | SWP_NOZORDER);
    button.SetImages(nullptr);
    ::SetWindowTextW(button.Handle(), L"WWW");
    const auto inkWidth = [this](int lfWidth) {
        LOGFONTW lf{};
        lf.lfHeight = -16;
        lf.lfWidth = lfWidth;
        lf.lfQuality = NONANTIALIASED_QUALITY;
        ::wcscpy(lf.lfFaceName, L"Tahoma");
        const win32::unique_hfont font(::CreateFontIndirectW(&lf));
        ::SendMessageW(button.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
        RECT face{};
        ::GetClientRect(button.Handle(), &face);
        const win32::WindowDC screen(nullptr);
        const win32::unique_hdc dc(::CreateCompatibleDC(screen.get()));
        const win32::unique_hbitmap bitmap(::CreateCompatibleBitmap(screen.get(), face.right, face.bottom));
        const SelectObjectGuard select(dc.get(), bitmap.get());
        ::SendMessageW(button.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.get()), PRF_CLIENT);
        const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
        int left = face.right;
        int right = -1;
        for (int y = 6; y < face.bottom - 6; ++y) {
            for (int x = 6; x < face.right - 6; ++x) {
                if (::GetPixel(dc.get(), x, y) == text) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        ::SendMessageW(button.Handle(), WM_SETFONT, 0, FALSE); // before the font goes
        return right - left + 1;
    };
    TEXTMETRICW metrics{};
    {
        LOGFONTW lf{};
        lf.lfHeight = -16;
        ::wcscpy(lf.lfFaceName, L"Tahoma");
        const win32::unique_hfont font(::CreateFontIndirectW(&lf));
        const win32::WindowDC screen(nullptr);
        const SelectObjectGuard select(screen.get(), font.get());
        ::GetTextMetricsW(screen.get(), &metrics);
    }
    const int plain = inkWidth(0);
    const int wide = inkWidth(metrics.tmAveCharWidth * 2);
    EXPECT_GT(plain, 0);
    EXPECT_GT(wide, plain * 3 / 2) << "plain " << plain << ", wide " << wide;
}

TEST(ButtonLeakTest, ManyPaintsLeaveNoGdiObjectBehind) {
    ASSERT_GT(gdi_count::CountGdiObjects(), 0);
    ButtonHost host;
    TCustomImageList images(16, 16);
    const TBitmap strip(16, 16, TPixelFormat::pfDevice);
    win32::unique_hbitmap copy(static_cast<HBITMAP>(::CopyImage(strip.Handle(), IMAGE_BITMAP, 0, 0, 0)));
    images.AddMasked(copy.get(), RGB(255, 0, 255));
    LeakingButton withImage;
    withImage.CreateHandle(host.Handle(), 100, {10, 10, 79, 35}, "적용");
    withImage.SetImages(&images);
    withImage.SetImageIndex(0);
    LeakingButton withGlyph;
    withGlyph.CreateHandle(host.Handle(), 101, {90, 10, 159, 35}, "추가");
    TBitmap glyph(16, 16);
    withGlyph.SetGlyph(glyph);
    withGlyph.SetEnabled(false);
    const auto paintAll = [&](int times) {
        for (int i = 0; i < times; ++i) {
            for (LeakingButton* b : {&withImage, &withGlyph}) {
                ::RedrawWindow(b->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
                ::SendMessageW(b->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
                ::SendMessageW(b->Handle(), WM_MOUSELEAVE, 0, 0);
            }
        }
    };
    paintAll(5); // the buffers and the caption fonts are made once
    const int before = gdi_count::CountGdiObjects();
    paintAll(200);
    EXPECT_EQ(gdi_count::CountGdiObjects(), before);

    withImage.leak = true;
    paintAll(10);
    EXPECT_GE(gdi_count::CountGdiObjects(), before + 10) << "a planted leak is seen";
}

} // namespace
} // namespace tarnelo
