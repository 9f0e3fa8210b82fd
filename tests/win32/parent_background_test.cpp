#include "Pixels.h"
#include "TestWindows.h"
#include "controls/drawing/Bitmap.h"
#include "controls/drawing/ZelCommon.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>

namespace tarnelo {
namespace {

using pixels::At;
using pixels::Rgb;

// What the parents paint: each client pixel its own colour from its position, so a shifted copy shows.
std::uint32_t ParentPixel(int x, int y) {
    return Rgb(3 * x, 3 * y, 99);
}
constexpr int kParentSize = 80;

void PaintPattern(HDC dc) {
    for (int y = 0; y < kParentSize; ++y) {
        for (int x = 0; x < kParentSize; ++x) {
            ::SetPixelV(dc, x, y, pixels::ToColorRef(ParentPixel(x, y)));
        }
    }
}

struct Received {
    int paintWithDC = 0;
    int printClient = 0;
    int erase = 0;
};
Received received;

// One of our own windows: it paints into the DC that WM_PAINT brings, and says so when asked.
LRESULT CALLBACK OwnParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == PaintsIntoGivenDCMessage()) {
        return 1;
    }
    switch (message) {
    case WM_ERASEBKGND:
        ++received.erase;
        return 1;
    case WM_PAINT:
        if (wParam != 0) {
            ++received.paintWithDC;
            PaintPattern(reinterpret_cast<HDC>(wParam));
            return 0;
        }
        break;
    default:
        break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// A window of another kind: WM_PAINT goes to the screen whatever wParam says; WM_PRINTCLIENT paints into its DC.
LRESULT CALLBACK ForeignParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        ++received.erase;
        return 1;
    case WM_PAINT:
        ADD_FAILURE() << "WM_PAINT sent to a window that ignores its DC";
        break;
    case WM_PRINTCLIENT:
        ++received.printClient;
        PaintPattern(reinterpret_cast<HDC>(wParam));
        return 0;
    default:
        break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

class ParentBackgroundTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        const bool own = GetParam();
        const wchar_t* className = own ? L"TarneloTestOwnParent" : L"TarneloTestForeignParent";
        WNDCLASSW wc{};
        wc.lpfnWndProc = own ? OwnParentProc : ForeignParentProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = className;
        ::RegisterClassW(&wc); // fails harmlessly when registered by an earlier test
        windows_ = test_windows::CreateParentAndChild(className, kParentSize, {10, 20, 40, 45});
        ASSERT_TRUE(windows_.parent);
        ASSERT_NE(windows_.child, nullptr);
        parent_ = windows_.parent.get();
        control_ = windows_.child;
        received = {};
    }

    test_windows::ParentAndChild windows_;
    HWND parent_ = nullptr;
    HWND control_ = nullptr;
};

TEST_P(ParentBackgroundTest, PaintsTheParentFromTheControlsPlaceOnward) {
    TBitmap canvas(30, 25);
    pixels::Fill(canvas, 0);
    DrawParentBackground(control_, canvas.Canvas());

    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 30; ++x) {
            ASSERT_EQ(At(canvas, x, y), ParentPixel(10 + x, 20 + y)) << x << ", " << y;
        }
    }
    EXPECT_EQ(received.erase, 1);
    EXPECT_EQ(received.paintWithDC, GetParam() ? 1 : 0);
    EXPECT_EQ(received.printClient, GetParam() ? 0 : 1);

    // The canvas's DC is as it was: origin and clipping.
    POINT origin{1, 1};
    ::GetViewportOrgEx(canvas.DC(), &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    RECT clip{};
    ::GetClipBox(canvas.DC(), &clip);
    EXPECT_EQ(clip.right, 30);
    EXPECT_EQ(clip.bottom, 25);
}

TEST_P(ParentBackgroundTest, NothingWithoutAParent) {
    TBitmap canvas(30, 25);
    pixels::Fill(canvas, 0);
    DrawParentBackground(parent_, canvas.Canvas()); // a top-level window
    EXPECT_TRUE(pixels::Except(canvas, 0).empty());
    EXPECT_EQ(received.erase + received.paintWithDC + received.printClient, 0);
}

INSTANTIATE_TEST_SUITE_P(OwnAndForeignParents, ParentBackgroundTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OwnWindow" : "OtherClass"; });

} // namespace
} // namespace tarnelo
