// The frame's own controls, the page control with its two sheets, the logo it draws, and the pictures the pages
// share.
// Places and sizes are at 96 dpi; the window scales them to its own DPI whenever it lays itself out. Each page
// places its own controls (app/profiles/ProfilePageLayout.cpp, app/trace/TracePageLayout.cpp).

#include "app/frame/TfrmIP.h"

#include "app/frame/DesktopFont.h"
#include "app/res/resource.h"
#include "app/shared/ControlIds.h"
#include "app/shared/ControlTable.h"
#include "controls/drawing/DcGuards.h"
#include "controls/drawing/PackedBitmap.h"
#include "controls/util/DpiScale.h"
#include "platform/win32/SystemError.h"
#include "platform/win32/Utf16.h"

#include <commctrl.h>

#include <exception>
#include <string>

namespace tarnelo {

namespace {

constexpr COLORREF kTransparentColor = RGB(255, 0, 255); // the background of the ilIP pictures
constexpr int kImageCount = 6;
constexpr int kImageSize = 16; // ilIP's images at 100 %

// A place and size at 96 dpi.
struct Box {
    int left, top, width, height;
};
constexpr Box kLogoSlot{8, 4, 290, 60};
constexpr Box kPageControl{4, 68, 297, 277};

// The pictures drawn for each scale.
struct Pictures {
    int scale;
    int logo;
    int images;
};
constexpr Pictures kPictures[] = {
    {100, IDB_LOGO, IDB_ILIP},
    {125, IDB_LOGO_125, IDB_ILIP_125},
    {150, IDB_LOGO_150, IDB_ILIP_150},
    {200, IDB_LOGO_200, IDB_ILIP_200},
};

RECT BoxBounds(const Box& box, int dpi) {
    return ScaledBounds(box.left, box.top, box.width, box.height, dpi);
}

} // namespace

// The first page's controls: the second page's wait until the window is on the screen (CreateCollisionPage). Each is
// made where it stands, in the window's font, with the pictures loaded: none is moved or redrawn before the first
// paint.
void TfrmIP::CreateControls() {
    CreatePages();
    // Before the pages, which write into it.
    status_.Create(
        Handle(), instance_, dpi_, font_.get(), [this] { TakeCurrentSettings(); },
        [this](std::exception_ptr error) { ShowFailure(error); });
    changer_.CreateControls(PageContextFor(tsChanger), dpi_);
    changerSheet_.SetTopLine(ProfilePage::Bevel1(dpi_));
}

// What a page's controls are made with. The buttons show ilIP's images once LoadPictures has filled it.
PageContext TfrmIP::PageContextFor(HWND sheet) {
    return {instance_,
            sheet,
            &ilIP,
            font_.get(),
            &*dialogs_,
            &jobs_,
            [this](std::exception_ptr error) { ShowFailure(error); },
            [this](const std::string& text) { status_.Show(text); }};
}

// The second page's controls, once: after the first paint, or when its tab is chosen first. They are made as the
// first page's are by then: at the window's DPI, in its font, labels fitted to it; the buttons follow the jobs under
// way.
void TfrmIP::CreateCollisionPage() {
    if (collisionCreated_) {
        return;
    }
    collision_.CreateControls(PageContextFor(tsCollision), dpi_);
    collisionCreated_ = true;
    collision_.JobsChanged();
}

// The logo's place: its picture as drawn, centred on its slot.
RECT TfrmIP::LogoBounds() const {
    const RECT slot = BoxBounds(kLogoSlot, dpi_);
    BITMAP logo{};
    if (!imgLogo || ::GetObjectW(imgLogo.get(), sizeof(logo), &logo) != sizeof(logo)) {
        return slot;
    }
    const int left = slot.left + (slot.right - slot.left - logo.bmWidth) / 2;
    const int top = slot.top + (slot.bottom - slot.top - logo.bmHeight) / 2;
    return {left, top, left + logo.bmWidth, top + logo.bmHeight};
}

// The logo is an image without a window of its own: the window draws it over its background, on the screen and
// into a DC a control gives it.
void TfrmIP::PaintInto(HDC dc) {
    if (!imgLogo) {
        return;
    }
    const RECT place = LogoBounds();
    const win32::unique_hdc memory(::CreateCompatibleDC(dc));
    if (!memory) {
        return;
    }
    const SelectObjectGuard select(memory.get(), imgLogo.get());
    ::BitBlt(dc, place.left, place.top, place.right - place.left, place.bottom - place.top, memory.get(), 0, 0,
             SRCCOPY);
}

// The logo and ilIP's images drawn for the window's DPI (the largest drawn scale that fits it); the buttons show
// the new images as the list tells them. Nothing is reloaded while the scale stays.
void TfrmIP::LoadPictures() {
    const int scale = PictureScale(dpi_);
    if (scale == pictureScale_) {
        return;
    }
    const Pictures* pictures = &kPictures[0];
    for (const Pictures& drawn : kPictures) {
        if (drawn.scale == scale) {
            pictures = &drawn;
        }
    }
    win32::unique_hbitmap logo = LoadPackedBitmap(instance_, pictures->logo);
    const win32::unique_hbitmap strip = LoadPackedBitmap(instance_, pictures->images);
    if (!logo) {
        win32::ThrowSystemError("로고 그림을 불러올 수 없습니다");
    }
    if (!strip) {
        win32::ThrowSystemError("단추 그림을 불러올 수 없습니다");
    }
    imgLogo = std::move(logo);
    ::InvalidateRect(Handle(), nullptr, TRUE);
    const int size = PictureLength(kImageSize, scale);
    ilIP.SetSize(size, size);
    ilIP.Clear();
    if (ilIP.AddMasked(strip.get(), kTransparentColor) < 0 || ilIP.Count() != kImageCount) {
        win32::ThrowSystemError("단추 그림을 불러올 수 없습니다");
    }
    pictureScale_ = scale;
}

// Every control at its place and size for the window's DPI. The logo, whatever its drawn size, is centred on its
// place; labels take their text's size when the font is applied.
void TfrmIP::LayOut() {
    Place(pcIP, BoxBounds(kPageControl, dpi_));
    changer_.LayOut(dpi_);
    changerSheet_.SetTopLine(ProfilePage::Bevel1(dpi_));
    if (collisionCreated_) {
        collision_.LayOut(dpi_);
    }
}

// The page control and its two pages, in the window's font; the first is shown. The sheets fill the page control's
// display area, whose tabs' height follows the font.
void TfrmIP::CreatePages() {
    const RECT bounds = BoxBounds(kPageControl, dpi_);
    pcIP = ::CreateWindowExW(WS_EX_CONTROLPARENT, WC_TABCONTROLW, nullptr,
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, bounds.left,
                             bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, Handle(),
                             reinterpret_cast<HMENU>(idPcIP), instance_, nullptr);
    if (pcIP == nullptr) {
        win32::ThrowSystemError("탭을 만들 수 없습니다");
    }
    ::SendMessageW(pcIP, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    static const struct {
        TabSheet TfrmIP::*sheet;
        HWND TfrmIP::*member;
        int id;
        const wchar_t* caption;
        bool visible;
    } pages[] = {
        {&TfrmIP::changerSheet_, &TfrmIP::tsChanger, idTsChanger, L"IP 관리자", true},
        {&TfrmIP::collisionSheet_, &TfrmIP::tsCollision, idTsCollision, L"IP 충돌 Tarnelo", false},
    };
    for (int index = 0; const auto& page : pages) {
        std::wstring caption = page.caption;
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        TabCtrl_InsertItem(pcIP, index++, &item);
    }
    TabCtrl_SetCurSel(pcIP, 0);
    const RECT display = SheetBounds();
    for (const auto& page : pages) {
        this->*page.member = (this->*page.sheet).Create(pcIP, page.id, page.caption, display, page.visible, instance_);
    }
}

// The page control's display area, in which the sheets stand: below the tabs, whose height follows the font.
RECT TfrmIP::SheetBounds() const {
    RECT display{};
    ::GetClientRect(pcIP, &display);
    TabCtrl_AdjustRect(pcIP, FALSE, &display);
    return display;
}

} // namespace tarnelo
