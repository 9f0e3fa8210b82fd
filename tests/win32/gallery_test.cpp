// The control library's gallery: it opens with every button, paints without a complaint, keeps its GDI count
// across repaints, and closes without ending the thread's message loop (the test's).

#include "GdiCount.h"
#include "Pixels.h"
#include "WindowDriver.h"
#include "controls/drawing/ZelCommon.h"
#include "gallery/TfrmGallery.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

namespace tarnelo {
namespace {

void Pump(int rounds = 1) {
    for (int i = 0; i < rounds; ++i) {
        MSG msg{};
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(5);
    }
}

// Paints the window and all its buttons now, as a user moving things over it would make it do.
void RepaintAll(HWND window) {
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

class GalleryTest : public ::testing::Test {
protected:
    window_driver::MessageBoxes boxes;
};

TEST_F(GalleryTest, OpensShowsEveryButtonAndClosesCleanly) {
    auto gallery = std::make_unique<TfrmGallery>(::GetModuleHandleW(nullptr), false);
    gallery->Show(SW_SHOWNOACTIVATE);
    Pump(5);
    const HWND window = gallery->Handle();
    ASSERT_TRUE(::IsWindowVisible(window));
    // Five live faces, seven effects, five rotations, two drop-downs, a default and a cancel button, fifteen glyph
    // buttons.
    ASSERT_EQ(gallery->Buttons().size(), 36u);
    for (const auto& button : gallery->Buttons()) {
        EXPECT_TRUE(::IsWindowVisible(button->Handle()));
        EXPECT_EQ(::GetParent(button->Handle()), window);
    }

    // The nine-piece skin's live button: its rounded top-left corner shows the window's checked panel, its
    // middle the skin.
    const TZelBitBtn& round = *gallery->Buttons()[1];
    TBitmap shot(round.Width(), round.Height());
    ::SendMessageW(round.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(shot.DC()), PRF_CLIENT);
    TBitmap behind(round.Width(), round.Height());
    DrawParentBackground(round.Handle(), behind.Canvas());
    EXPECT_EQ(pixels::At(shot, 0, 0), pixels::At(behind, 0, 0));
    EXPECT_NE(pixels::At(shot, round.Width() / 2, round.Height() / 2),
              pixels::At(behind, round.Width() / 2, round.Height() / 2));

    ::SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(gallery->Handle(), nullptr);
    gallery.reset();
    MSG quit{};
    EXPECT_FALSE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the test's loop was told to end";
    EXPECT_TRUE(boxes.Seen().empty()) << "a paint failed";
}

TEST_F(GalleryTest, ManyRepaintsAndAWholeGalleryLeaveNoGdiObjectBehind) {
    ASSERT_GT(gdi_count::CountGdiObjects(), 0) << "the GDI handle table was not found";
    const auto openAndClose = [] {
        TfrmGallery gallery(::GetModuleHandleW(nullptr), false);
        gallery.Show(SW_SHOWNOACTIVATE);
        Pump();
    };
    openAndClose(); // what the system makes once on first use is not ours
    int before = gdi_count::CountGdiObjects();
    openAndClose();
    EXPECT_EQ(gdi_count::CountGdiObjects() - before, 0) << "left by a gallery that came and went";

    TfrmGallery gallery(::GetModuleHandleW(nullptr), false);
    gallery.Show(SW_SHOWNOACTIVATE);
    RepaintAll(gallery.Handle());
    Pump();
    before = gdi_count::CountGdiObjects();
    for (int i = 0; i < 30; ++i) {
        // The hover look, the face grid drawn anew, and every window painted.
        for (const auto& button : gallery.Buttons()) {
            ::SendMessageW(button->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
            ::SendMessageW(button->Handle(), WM_MOUSELEAVE, 0, 0);
        }
        ::SendMessageW(gallery.Handle(), WM_SYSCOLORCHANGE, 0, 0);
        RepaintAll(gallery.Handle());
        Pump();
    }
    EXPECT_EQ(gdi_count::CountGdiObjects() - before, 0);
    EXPECT_TRUE(boxes.Seen().empty()) << "a paint failed";
}

} // namespace
} // namespace tarnelo
