#include "app/res/resource.h"
#include "controls/drawing/PackedBitmap.h"
#include "platform/win32/Handles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <vector>

namespace tarnelo {
namespace {

constexpr int kBitmapOf = 9000; // the bitmap of a packed picture, in the tests' own resources (tools/pictures.rc)
constexpr int kNotAPicture = 9999;

// The pixels as 32-bit words, top row first.
std::vector<std::uint32_t> Pixels(HBITMAP bitmap, const BITMAP& format) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = format.bmWidth;
    info.bmiHeader.biHeight = -format.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(format.bmWidth) * format.bmHeight);
    const win32::WindowDC screen(nullptr);
    EXPECT_EQ(::GetDIBits(screen.get(), bitmap, 0, format.bmHeight, pixels.data(), &info, DIB_RGB_COLORS),
              format.bmHeight);
    return pixels;
}

// At every scale, the logo and the image strip unpack to the bitmap that LoadImage makes of the .bmp file they were
// packed from: the same format (the screen's) and the same pixels, so the logo and the image list's masks come out
// as they did from the bitmaps.
TEST(PackedBitmapTest, UnpacksToWhatLoadImageMakesOfTheBitmap) {
    const HINSTANCE module = ::GetModuleHandleW(nullptr);
    for (const int id :
         {IDB_LOGO, IDB_LOGO_125, IDB_LOGO_150, IDB_LOGO_200, IDB_ILIP, IDB_ILIP_125, IDB_ILIP_150, IDB_ILIP_200}) {
        const win32::unique_hbitmap expected(
            static_cast<HBITMAP>(::LoadImageW(module, MAKEINTRESOURCEW(kBitmapOf + id), IMAGE_BITMAP, 0, 0, 0)));
        const win32::unique_hbitmap actual = LoadPackedBitmap(module, id);
        ASSERT_TRUE(expected) << id;
        ASSERT_TRUE(actual) << id;
        BITMAP want{};
        BITMAP got{};
        ASSERT_EQ(::GetObjectW(expected.get(), sizeof(want), &want), static_cast<int>(sizeof(want)));
        ASSERT_EQ(::GetObjectW(actual.get(), sizeof(got), &got), static_cast<int>(sizeof(got)));
        EXPECT_EQ(got.bmWidth, want.bmWidth) << id;
        EXPECT_EQ(got.bmHeight, want.bmHeight) << id;
        EXPECT_EQ(got.bmBitsPixel, want.bmBitsPixel) << id;
        EXPECT_EQ(got.bmBits, nullptr) << id << ": a device-dependent bitmap, as LoadImage makes";
        EXPECT_TRUE(Pixels(actual.get(), got) == Pixels(expected.get(), want)) << id;
    }
}

TEST(PackedBitmapTest, GivesNothingForAMissingResourceOrOneThatIsNotAPackedPicture) {
    const HINSTANCE module = ::GetModuleHandleW(nullptr);
    EXPECT_FALSE(LoadPackedBitmap(module, 4242));
    EXPECT_FALSE(LoadPackedBitmap(module, kNotAPicture));
    EXPECT_FALSE(LoadPackedBitmap(module, kBitmapOf + IDB_LOGO)) << "a bitmap resource is not RCDATA";
}

} // namespace
} // namespace tarnelo
