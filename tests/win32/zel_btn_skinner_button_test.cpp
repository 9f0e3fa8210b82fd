// A skinner together with real buttons: the parent showing through the skin's corners, which settings reach the
// buttons and in which order, and either side going first without leaving the other a dangling pointer.

#include "Pixels.h"
#include "controls/buttons/ZelBtnSkinner.h"
#include "controls/buttons/ZelButton.h"
#include "controls/drawing/ZelCommon.h"
#include "controls/framework/BaseWindow.h"
#include "controls/framework/ControlMessages.h"
#include "platform/win32/Handles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tarnelo {
namespace {

using pixels::At;
using pixels::Rgb;

constexpr std::uint32_t kKey = Rgb(255, 0, 255);
constexpr std::uint32_t kCorner = Rgb(200, 40, 40);
constexpr std::uint32_t kEdge = Rgb(40, 200, 40);
constexpr std::uint32_t kCentre = Rgb(40, 40, 200);

// The parent paints each pixel in a colour of its own, so that a shifted background shows.
std::uint32_t ParentPixel(int x, int y) {
    return Rgb(2 * x, 3 * y, 77);
}

// The test's parent window, which keeps the handshake with its buttons.
class Parent final : public BaseWindow {
public:
    Parent() : BaseWindow(TControls::ctLibrary) {
        WNDCLASSEXW wc{};
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TarneloSkinParent";
        RegisterClass(wc, "test parent class");
        CreateHandle({.ClassName = wc.lpszClassName,
                      .Style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                      .Width = 120,
                      .Height = 80,
                      .Instance = wc.hInstance},
                     "test parent");
    }
    ~Parent() { DestroyHandle(); }

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            const win32::PaintDC painting(Handle());
            PaintInto(painting.get());
            return 0;
        }
        default:
            return DefaultHandling(message, wParam, lParam);
        }
    }

    void PaintInto(HDC dc) override {
        RECT client{};
        ::GetClientRect(Handle(), &client);
        for (int y = 0; y < client.bottom; ++y) {
            for (int x = 0; x < client.right; ++x) {
                ::SetPixelV(dc, x, y, pixels::ToColorRef(ParentPixel(x, y)));
            }
        }
    }
};

void Pump() {
    MSG msg{};
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Draws one owner-draw request of the button, not pressed and without focus, into a bitmap of its size.
std::unique_ptr<TBitmap> Face(TZelCustomBtn& button) {
    auto face = std::make_unique<TBitmap>(button.Width(), button.Height());
    button.DrawItem(ButtonDrawItem(button.Handle(), face->DC(), 0));
    return face;
}

// A 20 x 20 skin: 3-pixel corners, edges and centre in colours of their own; the top-left corner in the key.
void CornerKeyedSkin(TBitmap& skin) {
    skin.SetSize(20, 20);
    pixels::Paint(skin, [](int x, int y) {
        const bool sideX = x < 3 || x >= 17;
        const bool sideY = y < 3 || y >= 17;
        if (x < 3 && y < 3) {
            return kKey;
        }
        return sideX && sideY ? kCorner : sideX || sideY ? kEdge : kCentre;
    });
}

// Records the CM_SKINCHANGED that reach the buttons it listens to, in order.
class SkinChangedLog {
public:
    void Listen(TZelCustomBtn& button) {
        ::SetWindowSubclass(button.Handle(), Proc, reinterpret_cast<UINT_PTR>(this), reinterpret_cast<DWORD_PTR>(this));
        listened_.push_back(button.Handle());
    }
    ~SkinChangedLog() {
        for (HWND window : listened_) {
            ::RemoveWindowSubclass(window, Proc, reinterpret_cast<UINT_PTR>(this));
        }
    }
    std::vector<HWND> Take() { return std::exchange(received_, {}); }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
        if (message == CM_SKINCHANGED) {
            reinterpret_cast<SkinChangedLog*>(data)->received_.push_back(window);
        }
        return ::DefSubclassProc(window, message, wParam, lParam);
    }

    std::vector<HWND> listened_;
    std::vector<HWND> received_;
};

bool WaitsForPaint(const TZelCustomBtn& button) {
    return ::GetUpdateRect(button.Handle(), nullptr, FALSE) != FALSE;
}

class SkinnedButtonTest : public ::testing::Test {
protected:
    // A button at (10, 20), 40 x 25, that never takes the themed face.
    void Create(TZelButton& button, int id, int left = 10, int top = 20) {
        button.SetThemeAware(false);
        button.CreateHandle(parent.Handle(), id, {left, top, left + 40, top + 25}, "");
    }

    Parent parent;
};

TEST_F(SkinnedButtonTest, TransparentCornersShowTheParentBehindTheButton) {
    TZelBtnSkinner skinner;
    TBitmap skin;
    CornerKeyedSkin(skin);
    skinner.SetBitmapNormal(skin);
    skinner.SetTransparentColor(tarnelo::Rgb(255, 0, 255));
    TZelButton button;
    Create(button, 100);
    button.SetSkinner(&skinner);
    Pump();

    const auto face = Face(button);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(At(*face, x, y), ParentPixel(10 + x, 20 + y)) << x << ", " << y;
        }
    }
    EXPECT_EQ(At(*face, 39, 0), kCorner);
    EXPECT_EQ(At(*face, 0, 24), kCorner);
    EXPECT_EQ(At(*face, 20, 1), kEdge);
    EXPECT_EQ(At(*face, 20, 12), kCentre);

    // Opaque, the corner comes from the skin: the key colour itself.
    skinner.SetTransparent(false);
    EXPECT_EQ(At(*Face(button), 1, 1), kKey);
}

TEST_F(SkinnedButtonTest, OnlyAChangedSettingReachesTheButtonsInTheOrderTheyRegistered) {
    TZelBtnSkinner skinner;
    TZelButton first, second, third, other;
    Create(first, 101, 0, 0);
    Create(second, 102, 40, 0);
    Create(third, 103, 0, 30);
    Create(other, 104, 40, 30);
    second.SetSkinner(&skinner);
    first.SetSkinner(&skinner);
    third.SetSkinner(&skinner);
    SkinChangedLog log;
    for (TZelButton* button : {&first, &second, &third, &other}) {
        log.Listen(*button);
    }
    const auto settle = [&] {
        Pump();
        for (TZelButton* button : {&first, &second, &third, &other}) {
            ::ValidateRect(button->Handle(), nullptr);
        }
    };
    const std::vector<HWND> registered = {second.Handle(), first.Handle(), third.Handle()};

    settle();
    skinner.SetFixedWidth(skinner.FixedWidth());
    skinner.SetFixedHeight(skinner.FixedHeight());
    skinner.SetTransparent(skinner.Transparent());
    skinner.SetTransparentColor(skinner.TransparentColor());
    EXPECT_TRUE(log.Take().empty());
    EXPECT_FALSE(WaitsForPaint(first) || WaitsForPaint(second) || WaitsForPaint(third));

    // A bitmap is always news, the same one too; each registered button is marked for painting.
    skinner.SetBitmapNormal(skinner.BitmapNormal());
    EXPECT_EQ(log.Take(), registered);
    EXPECT_TRUE(WaitsForPaint(first) && WaitsForPaint(second) && WaitsForPaint(third));
    EXPECT_FALSE(WaitsForPaint(other));

    settle();
    skinner.SetFixedWidth(5);
    EXPECT_EQ(log.Take(), registered);
    EXPECT_TRUE(WaitsForPaint(first) && WaitsForPaint(second) && WaitsForPaint(third));

    // Set again, a button goes to the end of the list, once.
    second.SetSkinner(&skinner);
    log.Take();
    skinner.SetTransparent(false);
    EXPECT_EQ(log.Take(), (std::vector<HWND>{first.Handle(), third.Handle(), second.Handle()}));

    // A button that took another skinner hears no more of this one.
    TZelBtnSkinner another;
    first.SetSkinner(&another);
    skinner.SetBitmapDown(skinner.BitmapDown());
    EXPECT_EQ(log.Take(), (std::vector<HWND>{third.Handle(), second.Handle()}));
}

TEST_F(SkinnedButtonTest, AButtonDestroyedBeforeItsSkinnerLeavesItsList) {
    TZelBtnSkinner skinner;
    TZelButton staying;
    Create(staying, 105, 50, 0);
    staying.SetSkinner(&skinner);
    SkinChangedLog log;
    log.Listen(staying);
    {
        auto going = std::make_unique<TZelButton>();
        Create(*going, 106);
        going->SetSkinner(&skinner);
        ASSERT_EQ(skinner.Buttons().size(), 2u);
    }
    ASSERT_EQ(skinner.Buttons(), (std::vector<TZelCustomBtn*>{&staying}));
    // Telling the buttons now would reach a freed one if it were still listed.
    skinner.SetFixedHeight(4);
    EXPECT_EQ(log.Take(), (std::vector<HWND>{staying.Handle()}));
}

TEST_F(SkinnedButtonTest, ASkinnerDestroyedBeforeItsButtonsIsForgottenAndThePlainFaceReturns) {
    TZelButton first, second;
    Create(first, 107, 0, 0);
    Create(second, 108, 50, 0);
    const std::uint32_t plain = At(*Face(first), 20, 12);
    {
        TZelBtnSkinner skinner;
        TBitmap skin(4, 4);
        pixels::Fill(skin, kCentre);
        skinner.SetBitmapNormal(skin);
        first.SetSkinner(&skinner);
        second.SetSkinner(&skinner);
        ASSERT_EQ(At(*Face(first), 20, 12), kCentre);
    }
    EXPECT_EQ(first.Skinner(), nullptr);
    EXPECT_EQ(second.Skinner(), nullptr);
    // A paint through the freed skinner would crash or draw its colour; a real repaint goes through the parent.
    EXPECT_EQ(At(*Face(first), 20, 12), plain);
    ::RedrawWindow(parent.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    // The buttons go after the skinner: their destructors must not call it either (the test ends here).
}

} // namespace
} // namespace tarnelo
