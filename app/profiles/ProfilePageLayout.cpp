// The first tab's controls: names, places, sizes, captions and tab order, in one table.

#include "app/profiles/ProfilePage.h"
#include "app/shared/ControlIds.h"

#include <commctrl.h>

namespace tarnelo {

namespace {

constexpr wchar_t kChangerIme[] = L"Microsoft IME 2003";

using Row = ControlRow<ProfilePage>;

} // namespace

// The table names the page's members, so it belongs to a friend of the page. In tab order; each label stands just
// before the control it describes.
struct ProfilePageLayout {
    static const Row controls[];
};

const Row ProfilePageLayout::controls[] = {
    {&ProfilePage::lblIPAddress, idLblIPAddress, RowClass::Static, L"IP 주소(&I):", kLabel, 0, 4, 88, 49, 13, false},
    {&ProfilePage::txtIPAddress, idTxtIPAddress, RowClass::Edit, nullptr, kEdit, WS_EX_CLIENTEDGE, 140, 84, 145, 21,
     true},
    {&ProfilePage::lblSubnetMask, idLblSubnetMask, RowClass::Static, L"서브넷 마스크(&U):", kLabel, 0, 4, 112, 92, 13,
     false},
    {&ProfilePage::txtSubnetMask, idTxtSubnetMask, RowClass::Edit, nullptr, kEdit, WS_EX_CLIENTEDGE, 140, 108, 145, 21,
     true},
    {&ProfilePage::lblGateway, idLblGateway, RowClass::Static, L"기본 게이트웨이(&D):", kLabel, 0, 4, 136, 104, 13,
     false},
    {&ProfilePage::txtGateWay, idTxtGateWay, RowClass::Edit, nullptr, kEdit, WS_EX_CLIENTEDGE, 140, 132, 145, 21, true},
    {&ProfilePage::lblPrimaryDNS, idLblPrimaryDNS, RowClass::Static, L"기본 설정 DNS 서버(&P):", kLabel, 0, 4, 168, 120,
     13, false},
    {&ProfilePage::txtPrimaryDNS, idTxtPrimaryDNS, RowClass::Edit, nullptr, kEdit, WS_EX_CLIENTEDGE, 140, 164, 145, 21,
     true},
    {&ProfilePage::lblSecondaryDNS, idLblSecondaryDNS, RowClass::Static, L"보조 DNS 서버(&A):", kLabel, 0, 4, 192, 93,
     13, false},
    {&ProfilePage::txtSecondaryDNS, idTxtSecondaryDNS, RowClass::Edit, nullptr, kEdit, WS_EX_CLIENTEDGE, 140, 188, 145,
     21, true},
    {&ProfilePage::lblDevice, idLblDevice, RowClass::Static, L"적용 네트워크 연결", kLabel, 0, 4, 64, 102, 13, false},
    {&ProfilePage::cbDevice, idCbDevice, RowClass::ComboBox, nullptr, kList, 0, 140, 60, 145, kListHeight, true},
    {&ProfilePage::lblProfile, idLblProfile, RowClass::Static, L"프로파일(&F)", kLabel, 0, 4, 8, 60, 13, false},
    {&ProfilePage::cbProfile, idCbProfile, RowClass::ComboBox, nullptr, kList, 0, 140, 4, 145, kListHeight, true},
    ImageButton(&ProfilePage::btnApplyProfile, idBtnApplyProfile, L"적용", 216, 220, 69, 25, 5,
                &ProfilePage::btnApplyProfileClick),
    ImageButton(&ProfilePage::btnAddProfile, idBtnAddProfile, L"추가", 4, 220, 61, 25, 2,
                &ProfilePage::btnAddProfileClick),
    ImageButton(&ProfilePage::btnDelProfile, idBtnDelProfile, L"삭제", 68, 220, 61, 25, 3,
                &ProfilePage::btnDelProfileClick),
    ImageButton(&ProfilePage::btnSaveProfile, idBtnSaveProfile, L"저장", 132, 220, 61, 25, 4,
                &ProfilePage::btnSaveProfileClick),
    {&ProfilePage::chkAuto, idChkAuto, RowClass::Button, L"자동", WS_TABSTOP | BS_AUTOCHECKBOX, 0, 4, 40, 61, 17,
     false},
};

RECT ProfilePage::Bevel1(int dpi) {
    return ScaledBounds(4, 32, 281, 5, dpi);
}

void ProfilePage::CreateControls(const PageContext& context, int dpi) {
    context_ = context;
    imeNames_ = CreateRows<ProfilePage>(*this, ProfilePageLayout::controls, kChangerIme, context, dpi);
}

void ProfilePage::LayOut(int dpi) {
    PlaceRows<ProfilePage>(*this, ProfilePageLayout::controls, dpi);
}

std::vector<HWND> ProfilePage::Labels() const {
    return {lblProfile, lblDevice, lblIPAddress, lblSubnetMask, lblGateway, lblPrimaryDNS, lblSecondaryDNS};
}

} // namespace tarnelo
