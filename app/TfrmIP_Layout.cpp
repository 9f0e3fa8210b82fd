// The window's controls: names, places, sizes, captions and tab order, in one table. Places and sizes are at 96
// dpi; the window scales them to its own DPI whenever it lays itself out.

#include "app/ControlIds.h"
#include "app/TfrmIP.h"
#include "app/WindowParts.h"
#include "app/res/resource.h"
#include "controls/drawing/PackedBitmap.h"
#include "controls/util/DpiScale.h"
#include "platform/win32/SystemError.h"
#include "platform/win32/Utf16.h"

#include <commctrl.h>

#include <cwchar>
#include <exception>
#include <string>

namespace tarnelo {

namespace {

constexpr COLORREF kTransparentColor = RGB(255, 0, 255); // the background of the ilIP pictures
constexpr int kImageCount = 6;
constexpr int kImageSize = 16;                        // ilIP's images at 100 %
constexpr int kDropDownCount = 8;                     // list rows a drop-down list shows when open
constexpr int kListHeight = 21 + kDropDownCount * 16; // a drop-down list with its rows open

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

// Input methods the edit boxes and lists name, one per tab.
constexpr wchar_t kChangerIme[] = L"Microsoft IME 2003";
constexpr wchar_t kCollisionIme[] = L"한국어 입력 시스템 (IME 2000)";

enum class Sheet { Changer, Collision };

// A control of the system's classes (member), or one of the window's image buttons (button, with the image of
// ilIP it shows).
struct ControlRow {
    HWND TfrmIP::*member;
    int id;
    Sheet sheet;
    const wchar_t* windowClass;
    const wchar_t* caption;
    DWORD style;
    DWORD exStyle;
    int left, top, width, height;
    const wchar_t* imeName; // kept by the window and selected when the control takes the focus
    TZelBitBtn TfrmIP::*button = nullptr;
    int imageIndex = -1;
    void (TfrmIP::*onClick)() = nullptr;
};

constexpr ControlRow ImageButton(TZelBitBtn TfrmIP::*button, int id, Sheet sheet, const wchar_t* caption, int left,
                                 int top, int width, int height, int imageIndex, void (TfrmIP::*onClick)()) {
    return {nullptr, id, sheet, nullptr, caption, 0, 0, left, top, width, height, nullptr, button, imageIndex, onClick};
}

constexpr DWORD kLabel = SS_LEFTNOWORDWRAP;
constexpr DWORD kEdit = WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kList = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kMemo =
    WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN;

} // namespace

// The table names the window's members, so it belongs to a friend of the window. In tab order; each label stands
// just before the control it describes.
struct TfrmIPLayout {
    static const ControlRow controls[];
};

const ControlRow TfrmIPLayout::controls[] = {
    // First tab.
    {&TfrmIP::lblIPAddress, idLblIPAddress, Sheet::Changer, WC_STATICW, L"IP 주소(&I):", kLabel, 0, 4, 88, 49, 13,
     nullptr},
    {&TfrmIP::txtIPAddress, idTxtIPAddress, Sheet::Changer, WC_EDITW, L"", kEdit, WS_EX_CLIENTEDGE, 140, 84, 145, 21,
     kChangerIme},
    {&TfrmIP::lblSubnetMask, idLblSubnetMask, Sheet::Changer, WC_STATICW, L"서브넷 마스크(&U):", kLabel, 0, 4, 112, 92,
     13, nullptr},
    {&TfrmIP::txtSubnetMask, idTxtSubnetMask, Sheet::Changer, WC_EDITW, L"", kEdit, WS_EX_CLIENTEDGE, 140, 108, 145, 21,
     kChangerIme},
    {&TfrmIP::lblGateway, idLblGateway, Sheet::Changer, WC_STATICW, L"기본 게이트웨이(&D):", kLabel, 0, 4, 136, 104, 13,
     nullptr},
    {&TfrmIP::txtGateWay, idTxtGateWay, Sheet::Changer, WC_EDITW, L"", kEdit, WS_EX_CLIENTEDGE, 140, 132, 145, 21,
     kChangerIme},
    {&TfrmIP::lblPrimaryDNS, idLblPrimaryDNS, Sheet::Changer, WC_STATICW, L"기본 설정 DNS 서버(&P):", kLabel, 0, 4, 168,
     120, 13, nullptr},
    {&TfrmIP::txtPrimaryDNS, idTxtPrimaryDNS, Sheet::Changer, WC_EDITW, L"", kEdit, WS_EX_CLIENTEDGE, 140, 164, 145, 21,
     kChangerIme},
    {&TfrmIP::lblSecondaryDNS, idLblSecondaryDNS, Sheet::Changer, WC_STATICW, L"보조 DNS 서버(&A):", kLabel, 0, 4, 192,
     93, 13, nullptr},
    {&TfrmIP::txtSecondaryDNS, idTxtSecondaryDNS, Sheet::Changer, WC_EDITW, L"", kEdit, WS_EX_CLIENTEDGE, 140, 188, 145,
     21, kChangerIme},
    {&TfrmIP::lblDevice, idLblDevice, Sheet::Changer, WC_STATICW, L"적용 네트워크 연결", kLabel, 0, 4, 64, 102, 13,
     nullptr},
    {&TfrmIP::cbDevice, idCbDevice, Sheet::Changer, WC_COMBOBOXW, L"", kList, 0, 140, 60, 145, kListHeight,
     kChangerIme},
    {&TfrmIP::lblProfile, idLblProfile, Sheet::Changer, WC_STATICW, L"프로파일(&F)", kLabel, 0, 4, 8, 60, 13, nullptr},
    {&TfrmIP::cbProfile, idCbProfile, Sheet::Changer, WC_COMBOBOXW, L"", kList, 0, 140, 4, 145, kListHeight,
     kChangerIme},
    ImageButton(&TfrmIP::btnApplyProfile, idBtnApplyProfile, Sheet::Changer, L"적용", 216, 220, 69, 25, 5,
                &TfrmIP::btnApplyProfileClick),
    ImageButton(&TfrmIP::btnAddProfile, idBtnAddProfile, Sheet::Changer, L"추가", 4, 220, 61, 25, 2,
                &TfrmIP::btnAddProfileClick),
    ImageButton(&TfrmIP::btnDelProfile, idBtnDelProfile, Sheet::Changer, L"삭제", 68, 220, 61, 25, 3,
                &TfrmIP::btnDelProfileClick),
    ImageButton(&TfrmIP::btnSaveProfile, idBtnSaveProfile, Sheet::Changer, L"저장", 132, 220, 61, 25, 4,
                &TfrmIP::btnSaveProfileClick),
    {&TfrmIP::chkAuto, idChkAuto, Sheet::Changer, WC_BUTTONW, L"자동", WS_TABSTOP | BS_AUTOCHECKBOX, 0, 4, 40, 61, 17,
     nullptr},
    {&TfrmIP::Bevel1, idBevel1, Sheet::Changer, WC_STATICW, L"", SS_ETCHEDHORZ, 0, 4, 32, 281, 5, nullptr},
    // Second tab.
    {&TfrmIP::Label1, idLabel1, Sheet::Collision, WC_STATICW, L"IP 주소", kLabel, 0, 4, 4, 37, 13, nullptr},
    {&TfrmIP::txtIP, idTxtIP, Sheet::Collision, WC_EDITW, L"", kEdit, WS_EX_CLIENTEDGE, 4, 20, 205, 21, kCollisionIme},
    {&TfrmIP::Label2, idLabel2, Sheet::Collision, WC_STATICW, L"호스트 이름", kLabel, 0, 4, 48, 63, 13, nullptr},
    {&TfrmIP::txtHost, idTxtHost, Sheet::Collision, WC_EDITW, L"", kEdit, WS_EX_CLIENTEDGE, 4, 64, 201, 21,
     kCollisionIme},
    ImageButton(&TfrmIP::btnIPtoHost, idBtnIPtoHost, Sheet::Collision, L"추적", 212, 20, 75, 21, 0,
                &TfrmIP::btnIPtoHostClick),
    ImageButton(&TfrmIP::btnHostToIP, idBtnHostToIP, Sheet::Collision, L"추적", 212, 64, 75, 21, 0,
                &TfrmIP::btnHostToIPClick),
    {&TfrmIP::Label3, idLabel3, Sheet::Collision, WC_STATICW, L"메시지", kLabel, 0, 4, 92, 36, 13, nullptr},
    {&TfrmIP::Memo1, idMemo1, Sheet::Collision, WC_EDITW, L"", kMemo, WS_EX_CLIENTEDGE, 4, 108, 281, 109,
     kCollisionIme},
    ImageButton(&TfrmIP::btnSendMsg, idBtnSendMsg, Sheet::Collision, L"빨리 바꿔!! 씨~~", 152, 220, 133, 25, 1,
                &TfrmIP::btnSendMsgClick),
};

namespace {

constexpr const auto& kControls = TfrmIPLayout::controls;

// A place and size at 96 dpi, at the window's DPI.
RECT ScaledBounds(int left, int top, int width, int height, int dpi) {
    const int x = ScaleForDpi(left, dpi);
    const int y = ScaleForDpi(top, dpi);
    return {x, y, x + ScaleForDpi(width, dpi), y + ScaleForDpi(height, dpi)};
}

RECT ScaledBounds(const Box& box, int dpi) {
    return ScaledBounds(box.left, box.top, box.width, box.height, dpi);
}

RECT ScaledBounds(const ControlRow& row, int dpi) {
    return ScaledBounds(row.left, row.top, row.width, row.height, dpi);
}

// A control already in place is left alone: moving it there would still cost a round of messages.
void Place(HWND control, const RECT& bounds) {
    RECT now{};
    ::GetWindowRect(control, &now);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(control), reinterpret_cast<POINT*>(&now), 2);
    if (::EqualRect(&now, &bounds) != FALSE) {
        return;
    }
    ::SetWindowPos(control, nullptr, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

void TfrmIP::CreateControls() {
    CreateLogo();
    CreatePages();
    CreatePageControls();
    LoadPictures();
    LayOut(); // the logo as drawn, centred on its place
}

void TfrmIP::CreateLogo() {
    const RECT bounds = ScaledBounds(kLogoSlot, dpi_);
    imgLogo = ::CreateWindowExW(0, WC_STATICW, nullptr, WS_CHILD | WS_VISIBLE | SS_BITMAP, bounds.left, bounds.top,
                                bounds.right - bounds.left, bounds.bottom - bounds.top, Handle(),
                                reinterpret_cast<HMENU>(idImgLogo), instance_, nullptr);
    if (imgLogo == nullptr) {
        throw win32::SystemError("로고 그림을 불러올 수 없습니다");
    }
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
        throw win32::SystemError("로고 그림을 불러올 수 없습니다");
    }
    if (!strip) {
        throw win32::SystemError("단추 그림을 불러올 수 없습니다");
    }
    // The static control draws the bitmap it holds: it gets the new one before the old one goes.
    ::SendMessageW(imgLogo, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(logo.get()));
    logo_ = std::move(logo);
    const int size = PictureLength(kImageSize, scale);
    ilIP.SetSize(size, size);
    ilIP.Clear();
    if (ilIP.AddMasked(strip.get(), kTransparentColor) < 0 || ilIP.Count() != kImageCount) {
        throw win32::SystemError("단추 그림을 불러올 수 없습니다");
    }
    pictureScale_ = scale;
}

// Every control at its place and size for the window's DPI. The logo, whatever its drawn size, is centred on its
// place; labels take their text's size when the font is applied.
void TfrmIP::LayOut() {
    const RECT slot = ScaledBounds(kLogoSlot, dpi_);
    BITMAP logo{};
    if (logo_ && ::GetObjectW(logo_.get(), sizeof(logo), &logo) == sizeof(logo)) {
        const int left = slot.left + (slot.right - slot.left - logo.bmWidth) / 2;
        const int top = slot.top + (slot.bottom - slot.top - logo.bmHeight) / 2;
        Place(imgLogo, {left, top, left + logo.bmWidth, top + logo.bmHeight});
    }
    Place(pcIP, ScaledBounds(kPageControl, dpi_));
    for (const auto& row : kControls) {
        Place(row.button != nullptr ? (this->*row.button).Handle() : this->*row.member, ScaledBounds(row, dpi_));
    }
}

// The page control and its two pages; the first is shown.
void TfrmIP::CreatePages() {
    const RECT bounds = ScaledBounds(kPageControl, dpi_);
    pcIP = ::CreateWindowExW(WS_EX_CONTROLPARENT, WC_TABCONTROLW, nullptr,
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, bounds.left,
                             bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, Handle(),
                             reinterpret_cast<HMENU>(idPcIP), instance_, nullptr);
    if (pcIP == nullptr) {
        throw win32::SystemError("탭 컨트롤을 만들 수 없습니다");
    }
    const struct {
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
        this->*page.member = (this->*page.sheet).Create(pcIP, page.id, page.caption, page.visible, instance_);
    }
    TabCtrl_SetCurSel(pcIP, 0);
}

// In the table's order, which is the tab order. The buttons show ilIP's images once LoadPictures has filled it.
void TfrmIP::CreatePageControls() {
    for (const auto& row : kControls) {
        const HWND parent = row.sheet == Sheet::Changer ? tsChanger : tsCollision;
        const RECT bounds = ScaledBounds(row, dpi_);
        if (row.button != nullptr) {
            TZelBitBtn& button = this->*row.button;
            button.SetImages(&ilIP);
            button.SetImageIndex(row.imageIndex);
            button.SetFlat(false);
            button.OnClick = [this, click = row.onClick] { (this->*click)(); };
            // What a handler throws is shown as the window shows its own handlers' errors.
            button.OnError = [this](std::exception_ptr error) { ShowFailure(error); };
            button.CreateHandle(parent, row.id, {bounds.left, bounds.top, bounds.right, bounds.bottom},
                                win32::Narrow(row.caption));
            continue;
        }
        const HWND control =
            ::CreateWindowExW(row.exStyle, row.windowClass, row.caption, WS_CHILD | WS_VISIBLE | row.style, bounds.left,
                              bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)), instance_, nullptr);
        if (control == nullptr) {
            throw win32::SystemError("컨트롤을 만들 수 없습니다");
        }
        this->*row.member = control;
        if (row.imeName != nullptr) {
            imeNames_.emplace_back(control, row.imeName);
        }
        if (std::wcscmp(row.windowClass, WC_EDITW) == 0) {
            ::SendMessageW(control, EM_SETLIMITTEXT, 0, 0); // no length limit
        }
    }
    for (const HWND field : {txtIP, txtHost}) {
        if (!::SetWindowSubclass(field, window_parts::TraceFieldProc, 0, 0)) {
            throw win32::SystemError("추적 입력란을 준비할 수 없습니다");
        }
    }
}

const wchar_t* TfrmIP::ImeNameOf(HWND control) const {
    for (const auto& [named, imeName] : imeNames_) {
        if (named == control) {
            return imeName;
        }
    }
    return nullptr;
}

} // namespace tarnelo
