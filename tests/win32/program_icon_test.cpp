#include "Pixels.h"
#include "app/res/resource.h"
#include "controls/drawing/Bitmap.h"
#include "platform/win32/Handles.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace tarnelo {
namespace {

using pixels::At;
using pixels::Rgb;

// The icon's images are PNG-compressed inside the .ico (app/res/make_images.py): the system must still load each
// size, and draw it with its transparent corners, its frame and its body as drawn.
TEST(ProgramIconTest, LoadsAndDrawsAtEverySize) {
    constexpr std::uint32_t kBackground = Rgb(0, 255, 0);
    constexpr std::uint32_t kNavy = Rgb(32, 56, 140);  // the frame
    constexpr std::uint32_t kBlue = Rgb(48, 104, 220); // the body
    const HINSTANCE module = ::GetModuleHandleW(nullptr);
    for (const int size : {16, 20, 24, 32, 48, ::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CXSMICON)}) {
        SCOPED_TRACE(size);
        const win32::unique_hicon icon(
            static_cast<HICON>(::LoadImageW(module, MAKEINTRESOURCEW(IDI_IPTARNELO), IMAGE_ICON, size, size, 0)));
        ASSERT_TRUE(icon);
        ICONINFO info{};
        ASSERT_TRUE(::GetIconInfo(icon.get(), &info));
        const win32::unique_hbitmap color(info.hbmColor);
        const win32::unique_hbitmap mask(info.hbmMask);
        BITMAP format{};
        ASSERT_TRUE(color);
        ASSERT_EQ(::GetObjectW(color.get(), sizeof(format), &format), static_cast<int>(sizeof(format)));
        EXPECT_EQ(format.bmWidth, size);
        EXPECT_EQ(format.bmHeight, size);

        TBitmap canvas(size, size);
        for (int y = 0; y < size; ++y) {
            for (auto& pixel : canvas.ScanLine(y)) {
                pixel = kBackground;
            }
        }
        ASSERT_TRUE(::DrawIconEx(canvas.DC(), 0, 0, icon.get(), size, size, 0, nullptr, DI_NORMAL));
        EXPECT_EQ(At(canvas, 0, 0), kBackground);
        EXPECT_EQ(At(canvas, 1, 1), kBackground); // the frame's corners are cut
        EXPECT_EQ(At(canvas, size - 1, size - 1), kBackground);
        EXPECT_EQ(At(canvas, 2, 1), kNavy);
        EXPECT_EQ(At(canvas, 1, size / 2), kNavy);
        EXPECT_EQ(At(canvas, 2, size - 3), kBlue);
    }
}

} // namespace
} // namespace tarnelo
