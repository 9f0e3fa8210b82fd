#include "GdiCount.h"
#include "Pixels.h"
#include "RasterFont.h"
#include "TestWindows.h"
#include "controls/buttons/ZelCaptionStyle.h"
#include "controls/drawing/Bitmap.h"
#include "controls/drawing/ZelCommon.h"
#include "controls/drawing/ZelGraphics.h"
#include "platform/win32/Handles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <vector>

namespace tarnelo {
namespace {

// Everything the drawing layer offers, drawn onto bitmaps made once: the count must come back after each round.
class GdiLeakTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(gdi_count::CountGdiObjects(), 0) << "the GDI handle table was not found";
        windows_ = test_windows::CreateParentAndChild(L"STATIC", 80, {10, 20, 40, 45});
        ASSERT_NE(windows_.child, nullptr);
        pixels::Paint(glyph_, [](int x, int y) { return x == y ? pixels::Rgb(255, 0, 255) : pixels::Grey(8 * x); });
        rasterFont_ = raster_font::AddRasterFont();
    }

    void DrawEverything() {
        TCanvas& canvas = canvas_.Canvas();
        DrawParentBackground(windows_.child, canvas);
        DrawTransparentBitmap(canvas_.DC(), 3, 3, 12, 12, glyph_, 2, 2, clBtnFace, false);
        DrawTransparentBitmap(canvas_.DC(), 3, 3, 12, 12, glyph_, 2, 2, clNone, true);
        StretchTransparentBitmap(canvas_.DC(), 0, 0, 11, 11, glyph_, 0, 0, 16, 16, clDefault, true);
        StretchTransparentBitmap(canvas_.DC(), 0, 0, 40, 30, glyph_, 0, 0, 16, 16, clBtnFace, false);
        for (const int size : {16, 9}) { // the work bitmaps are sized anew
            glyph_.Transparent = size == 9;
            DrawDisabledBitmap(canvas, {5, 5, 5 + size, 5 + size}, glyph_, size % 3);
        }
        try {
            DrawDisabledBitmap(canvas, {5, 5, 21, 21}, glyph_, 3);
        } catch (const std::exception&) {
        }
        canvas.Draw(20, 20, glyph_);
        canvas.StretchDraw({0, 0, 50, 50}, glyph_);

        TFont font;
        for (int style = 0; style <= 6; ++style) {
            caption_.SetTextStyle(static_cast<TZelTextStyle>(style));
            for (const int angle : {0, 90, 200}) {
                caption_.SetAngle(angle);
                for (const bool disabled : {false, true}) {
                    caption_.DrawCaptionText(canvas, "캡션 Tarnelo", font, {0, 0, 100, 60}, TAlignment::taCenter,
                                             TTextLayout::tlCenter, 0x50, disabled);
                }
            }
        }
        font.Name = "TarneloRaster";
        font.Height = raster_font::kHeight;
        caption_.SetAngle(90);
        caption_.DrawCaptionText(canvas, "ABC", font, {0, 0, 100, 60}, TAlignment::taLeftJustify, TTextLayout::tlTop, 0,
                                 false);
        // Every kind of bitmap, sized and emptied.
        TBitmap device(TPixelFormat::pfDevice);
        device.SetSize(10, 10);
        device.Canvas().SetPen(clBtnShadow, 2);
        device.Canvas().SetBrush(clBtnFace);
        device.Canvas().FillRect({0, 0, 10, 10});
        TBitmap copy;
        copy.Assign(device.Handle());
        copy.SetSize(0, 0);
    }

    // How many more GDI objects the process holds after the rounds than before; the first round runs before the
    // count, so that what the system creates once on first use is not taken for a leak.
    int Leaked(int rounds, const std::function<void()>& round) {
        round();
        const int before = gdi_count::CountGdiObjects();
        for (int i = 0; i < rounds; ++i) {
            round();
        }
        return gdi_count::CountGdiObjects() - before;
    }

    test_windows::ParentAndChild windows_;
    raster_font::unique_font_memory rasterFont_;
    TBitmap canvas_{80, 80};
    TBitmap glyph_{16, 16};
    TZelCaptionStyle caption_;
};

TEST_F(GdiLeakTest, DrawingEveryHelperAndEffectLeavesNoGdiObjectBehind) {
    EXPECT_EQ(Leaked(20, [this] { DrawEverything(); }), 0);
}

TEST_F(GdiLeakTest, TheCountSeesAPlantedLeak) {
    std::vector<win32::unique_hpen> planted;
    EXPECT_EQ(Leaked(5,
                     [&] {
                         DrawEverything();
                         planted.emplace_back(::CreatePen(PS_SOLID, 1, RGB(1, 2, 3)));
                     }),
              5);
}

} // namespace
} // namespace tarnelo
