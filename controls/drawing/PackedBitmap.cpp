#include "controls/drawing/PackedBitmap.h"

#include "controls/drawing/PackedPicture.h"

#include <cstdint>
#include <span>

namespace tarnelo {

win32::unique_hbitmap LoadPackedBitmap(HINSTANCE module, int id) {
    // A resource's memory stays with the module: nothing to free.
    const HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), RT_RCDATA);
    const HGLOBAL loaded = found != nullptr ? ::LoadResource(module, found) : nullptr;
    const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    if (bytes == nullptr) {
        return {};
    }
    const auto dib = UnpackPicture({static_cast<const std::uint8_t*>(bytes), ::SizeofResource(module, found)});
    const auto layout = dib ? ReadDibLayout(*dib) : std::nullopt;
    if (!layout) {
        return {};
    }
    // What LoadImage makes of a bitmap resource without flags: a bitmap in the screen's format.
    const win32::WindowDC screen(nullptr);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib->data());
    return win32::unique_hbitmap(::CreateDIBitmap(screen.get(), &info->bmiHeader, CBM_INIT,
                                                  dib->data() + layout->bitsOffset, info, DIB_RGB_COLORS));
}

} // namespace tarnelo
