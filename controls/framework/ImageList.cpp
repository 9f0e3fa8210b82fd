#include "controls/framework/ImageList.h"

#include "controls/drawing/DcGuards.h"

#include <algorithm>

namespace tarnelo {

TCustomImageList::TCustomImageList(int width, int height)
    : width_(width), height_(height), handle_(::ImageList_Create(width, height, ILC_COLOR24 | ILC_MASK, 4, 4)) {}

TCustomImageList::~TCustomImageList() {
    BeginDestruction();
}

int TCustomImageList::Count() const {
    return handle_ ? ::ImageList_GetImageCount(handle_.get()) : 0;
}

int TCustomImageList::AddMasked(HBITMAP strip, COLORREF key) {
    const int index = handle_ ? ::ImageList_AddMasked(handle_.get(), strip, key) : -1;
    if (index >= 0) {
        Change();
    }
    return index;
}

void TCustomImageList::Clear() {
    if (handle_ && ::ImageList_RemoveAll(handle_.get())) {
        Change();
    }
}

void TCustomImageList::SetSize(int width, int height) {
    if (width == width_ && height == height_) {
        return;
    }
    handle_.reset(::ImageList_Create(width, height, ILC_COLOR24 | ILC_MASK, 4, 4));
    width_ = width;
    height_ = height;
    Change();
}

namespace {

// Raster operation "source ? destination : pattern" (PSDPxax): where the monochrome mask is white the destination
// stays, where it is black the brush goes.
constexpr DWORD kBrushWhereBlack = 0x00B8074A;

} // namespace

void TCustomImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) const {
    if (!handle_ || index < 0 || index >= Count()) {
        return;
    }
    const HDC dc = canvas.Handle();
    if (enabled) {
        ::ImageList_DrawEx(handle_.get(), index, dc, x, y, 0, 0, CLR_NONE, CLR_DEFAULT, ILD_TRANSPARENT);
        return;
    }
    // The image's shape (its mask: black where it covers), laid down in the highlight colour one pixel down and
    // right, then in the shadow colour in place.
    const win32::unique_hdc maskDC(::CreateCompatibleDC(dc));
    GdiSlot<win32::unique_hbitmap> maskSlot(maskDC.get());
    maskSlot.Select(win32::unique_hbitmap(::CreateBitmap(width_, height_, 1, 1, nullptr)));
    ::PatBlt(maskDC.get(), 0, 0, width_, height_, WHITENESS);
    ::ImageList_DrawEx(handle_.get(), index, maskDC.get(), 0, 0, 0, 0, CLR_NONE, CLR_NONE, ILD_MASK);

    const SavedColors colors(dc);
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::SetBkColor(dc, RGB(255, 255, 255));
    GdiSlot<win32::unique_hbrush> brush(dc);
    brush.Select(win32::unique_hbrush(::CreateSolidBrush(::GetSysColor(COLOR_BTNHIGHLIGHT))));
    ::BitBlt(dc, x + 1, y + 1, width_, height_, maskDC.get(), 0, 0, kBrushWhereBlack);
    brush.Select(win32::unique_hbrush(::CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW))));
    ::BitBlt(dc, x, y, width_, height_, maskDC.get(), 0, 0, kBrushWhereBlack);
}

} // namespace tarnelo
