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
    {&ProfilePage::lblIPAddress, idLblIPAddress, WC_STATICW, L"IP 주소(&I):", kLabel, 0, 4, 88, 49, 13, nullptr},
    {&ProfilePage::txtIPAddress, idTxtIPAddress, WC_EDITW, L"", kEdit, WS_EX_CLIENTEDGE, 140, 84, 145, 21, kChangerIme},
    {&ProfilePage::lblSubnetMask, idLblSubnetMask, WC_STATICW, L"서브넷 마스크(&U):", kLabel, 0, 4, 112, 92, 13,
     nullptr},
    {&ProfilePage::txtSubnetMask, idTxtSubnetMask, WC_EDITW, L"", kEdit, WS_EX_CLIENTEDGE, 140, 108, 145, 21,
     kChangerIme},
    {&ProfilePage::lblGateway, idLblGateway, WC_STATICW, L"기본 게이트웨이(&D):", kLabel, 0, 4, 136, 104, 13, nullptr},
    {&ProfilePage::txtGateWay, idTxtGateWay, WC_EDITW, L"", kEdit, WS_EX_CLIENTEDGE, 140, 132, 145, 21, kChangerIme},
    {&ProfilePage::lblPrimaryDNS, idLblPrimaryDNS, WC_STATICW, L"기본 설정 DNS 서버(&P):", kLabel, 0, 4, 168, 120, 13,
     nullptr},
    {&ProfilePage::txtPrimaryDNS, idTxtPrimaryDNS, WC_EDITW, L"", kEdit, WS_EX_CLIENTEDGE, 140, 164, 145, 21,
     kChangerIme},
    {&ProfilePage::lblSecondaryDNS, idLblSecondaryDNS, WC_STATICW, L"보조 DNS 서버(&A):", kLabel, 0, 4, 192, 93, 13,
     nullptr},
    {&ProfilePage::txtSecondaryDNS, idTxtSecondaryDNS, WC_EDITW, L"", kEdit, WS_EX_CLIENTEDGE, 140, 188, 145, 21,
     kChangerIme},
    {&ProfilePage::lblDevice, idLblDevice, WC_STATICW, L"적용 네트워크 연결", kLabel, 0, 4, 64, 102, 13, nullptr},
    {&ProfilePage::cbDevice, idCbDevice, WC_COMBOBOXW, L"", kList, 0, 140, 60, 145, kListHeight, kChangerIme},
    {&ProfilePage::lblProfile, idLblProfile, WC_STATICW, L"프로파일(&F)", kLabel, 0, 4, 8, 60, 13, nullptr},
    {&ProfilePage::cbProfile, idCbProfile, WC_COMBOBOXW, L"", kList, 0, 140, 4, 145, kListHeight, kChangerIme},
    ImageButton(&ProfilePage::btnApplyProfile, idBtnApplyProfile, L"적용", 216, 220, 69, 25, 5,
                &ProfilePage::btnApplyProfileClick),
    ImageButton(&ProfilePage::btnAddProfile, idBtnAddProfile, L"추가", 4, 220, 61, 25, 2,
                &ProfilePage::btnAddProfileClick),
    ImageButton(&ProfilePage::btnDelProfile, idBtnDelProfile, L"삭제", 68, 220, 61, 25, 3,
                &ProfilePage::btnDelProfileClick),
    ImageButton(&ProfilePage::btnSaveProfile, idBtnSaveProfile, L"저장", 132, 220, 61, 25, 4,
                &ProfilePage::btnSaveProfileClick),
    {&ProfilePage::chkAuto, idChkAuto, WC_BUTTONW, L"자동", WS_TABSTOP | BS_AUTOCHECKBOX, 0, 4, 40, 61, 17, nullptr},
    {&ProfilePage::Bevel1, idBevel1, WC_STATICW, L"", SS_ETCHEDHORZ, 0, 4, 32, 281, 5, nullptr},
};

void ProfilePage::CreateControls(const PageContext& context, int dpi) {
    context_ = context;
    imeNames_ = CreateRows<ProfilePage>(*this, ProfilePageLayout::controls, context, dpi);
}

void ProfilePage::LayOut(int dpi) {
    PlaceRows<ProfilePage>(*this, ProfilePageLayout::controls, dpi);
}

std::vector<HWND> ProfilePage::Labels() const {
    return {lblProfile, lblDevice, lblIPAddress, lblSubnetMask, lblGateway, lblPrimaryDNS, lblSecondaryDNS};
}

} // namespace tarnelo
