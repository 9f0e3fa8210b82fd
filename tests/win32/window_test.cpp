// The real window's frame, created in the test process and driven by window messages: first show, keyboard
// navigation through the pages, the pages' background, the desktop font and every scale.
#include "win32/WindowFixture.h"

#include "app/frame/BusyCursor.h"
#include "app/frame/TfrmIP.h"
#include "app/res/resource.h"
#include "app/shared/ControlIds.h"
#include "controls/buttons/ZelButton.h"
#include "controls/drawing/DcGuards.h"
#include "controls/drawing/PackedBitmap.h"
#include "controls/drawing/ZelCommon.h"
#include "controls/util/DpiScale.h"
#include "controls/util/WindowDpi.h"
#include "platform/win32/Handles.h"
#include "win32/ScratchData.h"
#include "win32/WindowDriver.h"

#include "StandIn.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <uxtheme.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarnelo {
namespace {

using namespace window_test;

TEST_F(WindowTest, FirstShowListsProfilesAndConnectionsAndLoadsNothing) {
    WriteProfiles(kThreeProfiles);
    Open();

    EXPECT_EQ(ListItems(Control(idCbProfile)), (std::vector<std::wstring>{L"Home", L"Office", L"Lab"}));
    EXPECT_EQ(ProfileIndex(), -1);
    EXPECT_FALSE(AutoChecked());
    EXPECT_EQ(Fields(), kNoFields);

    const HWND devices = Control(idCbDevice);
    const auto connections = ListItems(devices);
    EXPECT_NE(std::find(connections.begin(), connections.end(), kConnectionName), connections.end());
    EXPECT_EQ(::SendMessageW(devices, CB_GETCURSEL, 0, 0), 0);

    // The first tab is the one shown.
    EXPECT_EQ(TabCtrl_GetCurSel(Control(idPcIP)), 0);
    EXPECT_TRUE(::IsWindowVisible(Control(idTsChanger)));
    EXPECT_FALSE(::IsWindowVisible(Control(idTsCollision)));
}

// What the first view does not need comes after the first paint, a piece a timer tick: the second page's controls,
// the icon and the status bar's read. The second page chosen before then is made at once, in its place, and only
// once; and the start finishes by itself, as the window's messages go on.
TEST_F(WindowTest, TheLaterStartFinishesByItselfAndTheSecondPageIsMadeWhenChosenFirst) {
    form_ = std::make_unique<TfrmIP>(::GetModuleHandleW(nullptr));
    form_->Show(SW_SHOWNORMAL);
    EXPECT_EQ(Control(idTxtIP), nullptr) << "the second page is made after the first paint";
    EXPECT_TRUE(form_->WorkPending());

    TabCtrl_SetCurFocus(Control(idPcIP), 1);
    const HWND ip = Control(idTxtIP);
    ASSERT_NE(ip, nullptr);
    EXPECT_TRUE(::IsWindowVisible(ip));
    RECT bounds{};
    ::GetWindowRect(Control(idMemo1), &bounds);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(Control(idMemo1)), reinterpret_cast<POINT*>(&bounds), 2);
    EXPECT_EQ(bounds.left, ScaleForDpi(4, WindowDpi(form_->Handle())));
    EXPECT_EQ(::SendMessageW(ip, WM_GETFONT, 0, 0), ::SendMessageW(Control(idTxtIPAddress), WM_GETFONT, 0, 0));

    window_driver::Settle(*form_);
    EXPECT_FALSE(form_->WorkPending());
    EXPECT_EQ(Control(idTxtIP), ip) << "made once";
    int children = 0;
    ::EnumChildWindows(
        Control(idTsCollision),
        [](HWND, LPARAM count) -> BOOL {
            ++*reinterpret_cast<int*>(count);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    EXPECT_EQ(children, 9);
    EXPECT_NE(form_->Tray(), nullptr);
}

// The window first shows centred on the screen at its whole size, status bar and all: at once, or later from the
// notification area wherever it stood while hidden.
TEST_F(WindowTest, TheWindowFirstShowsCentredOnTheScreen) {
    const auto expectCentred = [](HWND window) {
        RECT frame{};
        ASSERT_TRUE(::GetWindowRect(window, &frame));
        EXPECT_EQ(frame.left, (::GetSystemMetrics(SM_CXSCREEN) - (frame.right - frame.left)) / 2);
        EXPECT_EQ(frame.top, (::GetSystemMetrics(SM_CYSCREEN) - (frame.bottom - frame.top)) / 2);
    };
    Open();
    expectCentred(form_->Handle());
    Close();

    form_ = std::make_unique<TfrmIP>(::GetModuleHandleW(nullptr), WindowStart::IconOnly);
    ::SetWindowPos(form_->Handle(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    form_->Show(SW_SHOWNORMAL);
    expectCentred(form_->Handle());
}

TEST_F(WindowTest, FirstShowWithoutProfileFileLeavesTheListEmpty) {
    Open();
    EXPECT_EQ(::SendMessageW(Control(idCbProfile), CB_GETCOUNT, 0, 0), 0);
    EXPECT_FALSE(AutoChecked());
    EXPECT_EQ(Fields(), kNoFields);
}

TEST_F(WindowTest, TabRunsThroughThePageControlAndTheShownPageInTabOrder) {
    Open();
    ::SetForegroundWindow(form_->Handle());
    ::SetFocus(Control(idPcIP));

    const int order[] = {
        idTxtIPAddress,   idTxtSubnetMask, idTxtGateWay,      idTxtPrimaryDNS, idTxtSecondaryDNS,
        idCbDevice,       idCbProfile,     idBtnApplyProfile, idBtnAddProfile, idBtnDelProfile,
        idBtnSaveProfile, idChkAuto,       idBtnTools,        idPcIP}; // the status bar's tools button after the page
    for (const int id : order) {
        MSG tab{::GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
        EXPECT_TRUE(form_->PreTranslate(tab));
        EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), id);
    }

    // The labels' accelerators lead nowhere: Alt+F ("프로파일(&F)") leaves the focus where it is.
    const HWND focus = ::GetFocus();
    MSG altF{focus, WM_SYSCHAR, L'f', 0x20000000, 0, {}};
    EXPECT_TRUE(form_->PreTranslate(altF));
    EXPECT_EQ(::GetFocus(), focus);

    // Ctrl+Tab turns to the second page, and the keyboard goes with it from inside the first.
    ::SetFocus(Control(idCbProfile));
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    MSG ctrlTab{::GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_TRUE(form_->PreTranslate(ctrlTab));
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    EXPECT_EQ(TabCtrl_GetCurSel(Control(idPcIP)), 1);
    EXPECT_TRUE(::IsWindowVisible(Control(idTsCollision)));
    EXPECT_FALSE(::IsWindowVisible(Control(idTsChanger)));
    EXPECT_EQ(::GetFocus(), Control(idTxtIP));
}

TEST_F(WindowTest, ArrowKeysStayOnControlsThatCanShowTheFocus) {
    Open();
    ::SetForegroundWindow(form_->Handle());
    // Each page's tab order; the arrows walk it round, except in controls that use them (fields, lists, memo).
    const struct {
        int page;
        std::vector<int> order;
    } pages[] = {
        {0,
         {idTxtIPAddress, idTxtSubnetMask, idTxtGateWay, idTxtPrimaryDNS, idTxtSecondaryDNS, idCbDevice, idCbProfile,
          idBtnApplyProfile, idBtnAddProfile, idBtnDelProfile, idBtnSaveProfile, idChkAuto}},
        {1, {idTxtIP, idTxtHost, idBtnIPtoHost, idBtnHostToIP, idMemo1, idBtnSendMsg}},
    };
    for (const auto& page : pages) {
        TabCtrl_SetCurFocus(Control(idPcIP), page.page);
        const auto n = page.order.size();
        for (std::size_t i = 0; i < n; ++i) {
            const HWND control = Control(page.order[i]);
            const bool usesArrows = (::SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS) != 0;
            for (const WPARAM key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN}) {
                ::SetFocus(control);
                MSG arrow{control, WM_KEYDOWN, key, 0, 0, {}};
                form_->PreTranslate(arrow);
                const bool back = key == VK_LEFT || key == VK_UP;
                const int expected = usesArrows ? page.order[i] : page.order[(i + (back ? n - 1 : 1)) % n];
                EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), expected)
                    << "page " << page.page << ", from control " << page.order[i] << ", key " << key;
            }
        }
    }
}

// The pixels a paint leaves in a memory bitmap of the given size.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height) {
        const win32::WindowDC screen(nullptr);
        dc_.reset(::CreateCompatibleDC(screen.get()));
        bitmap_.reset(::CreateCompatibleBitmap(screen.get(), width, height));
        select_.emplace(dc_.get(), bitmap_.get());
    }

    HDC Dc() const { return dc_.get(); }

    std::vector<std::uint32_t> Pixels(RECT part) const {
        std::vector<std::uint32_t> pixels;
        for (int y = part.top; y < part.bottom; ++y) {
            for (int x = part.left; x < part.right; ++x) {
                pixels.push_back(::GetPixel(dc_.get(), x, y));
            }
        }
        return pixels;
    }

private:
    int width_;
    int height_;
    win32::unique_hdc dc_;
    win32::unique_hbitmap bitmap_;
    std::optional<SelectObjectGuard> select_;
};

// The pages show the page control's body behind themselves and their labels exactly as the page control paints it
// for them, also when its theme goes and comes back. The body is painted once and then reused, so a stale copy
// would show here. (Wine keeps a theme on a control told to drop it; there the body stays the same throughout.)
TEST_F(WindowTest, ThePagesShowThePageControlsBodyAlsoAfterAThemeChange) {
    Open();
    const HWND pages = Control(idPcIP);
    const HWND sheet = Control(idTsChanger);
    const HWND label = Control(idLblDevice);
    RECT client{};
    ::GetClientRect(sheet, &client);
    RECT labelRect{};
    ::GetClientRect(label, &labelRect);
    POINT labelAt{0, 0};
    ::MapWindowPoints(label, sheet, &labelAt, 1);
    const RECT labelInSheet{labelAt.x, labelAt.y, labelAt.x + labelRect.right, labelAt.y + labelRect.bottom};

    const struct {
        const char* name;
        const wchar_t* theme; // for SetWindowTheme: "" takes the theme away, null gives the system's back
    } cases[] = {{"as opened", nullptr}, {"theme taken away", L""}, {"theme back", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::SetWindowTheme(pages, c.theme, c.theme);
        ::RedrawWindow(form_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);

        // What the page control paints behind the sheet.
        const Canvas expected(client.right, client.bottom);
        if (::GetWindowTheme(pages) != nullptr) {
            ::DrawThemeParentBackground(sheet, expected.Dc(), nullptr);
        } else {
            ::FillRect(expected.Dc(), &client, ::GetSysColorBrush(COLOR_BTNFACE));
        }

        // The sheet's own background.
        const Canvas erased(client.right, client.bottom);
        ::SendMessageW(sheet, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(erased.Dc()), PRF_CLIENT | PRF_ERASEBKGND);
        EXPECT_EQ(erased.Pixels(client), expected.Pixels(client));

        // A label fills its background with what the sheet gives it for its colour, in its own coordinates.
        const Canvas labelled(labelRect.right, labelRect.bottom);
        const auto brush = reinterpret_cast<HBRUSH>(::SendMessageW(
            sheet, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(labelled.Dc()), reinterpret_cast<LPARAM>(label)));
        ASSERT_NE(brush, nullptr);
        ::FillRect(labelled.Dc(), &labelRect, brush);
        EXPECT_EQ(labelled.Pixels(labelRect), expected.Pixels(labelInSheet));
    }
}

// A skin that paints nothing: the whole face is what lies under the button.
class SeeThroughSkinner : public TZelCustomBtnSkinner {
public:
    ~SeeThroughSkinner() { BeginDestruction(); }
    bool Transparent() const override { return true; }
    void PaintSkin(TCanvas&, const TRect&, TZelBtnState) override {}
    void RegisterButton(TZelCustomBtn*) override {}
    void UnregisterButton(TZelCustomBtn*) override {}
};

// A button's transparent parts show the page (or the window) it stands on, painted into the button's own bitmap;
// the parent's paint still pending on the screen stays pending (a paint through BeginPaint would have taken it).
TEST_F(WindowTest, ATransparentButtonShowsItsParentsBackgroundAndLeavesTheScreensPaintPending) {
    Open();
    const HWND sheet = Control(idTsChanger);
    RECT sheetClient{};
    ::GetClientRect(sheet, &sheetClient);
    const Canvas sheetLook(sheetClient.right, sheetClient.bottom);
    ::SendMessageW(sheet, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(sheetLook.Dc()), PRF_CLIENT | PRF_ERASEBKGND);
    // The window's look: its white background and the logo it draws over it.
    RECT windowClient{};
    ::GetClientRect(form_->Handle(), &windowClient);
    const Canvas windowLook(windowClient.right, windowClient.bottom);
    ::FillRect(windowLook.Dc(), &windowClient, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SendMessageW(form_->Handle(), WM_PAINT, reinterpret_cast<WPARAM>(windowLook.Dc()), 0);

    const struct {
        const char* name;
        HWND parent;
        RECT bounds;
        std::function<std::vector<std::uint32_t>(const RECT&)> expected;
    } cases[] = {
        {"on a page", sheet, {200, 8, 260, 30}, [&](const RECT& r) { return sheetLook.Pixels(r); }},
        {"on the window, over the logo",
         form_->Handle(),
         {8, 4, 48, 24},
         [&](const RECT& r) { return windowLook.Pixels(r); }},
    };
    SeeThroughSkinner skinner;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TZelButton button;
        button.SetSkinner(&skinner);
        button.CreateHandle(c.parent, 999, {c.bounds.left, c.bounds.top, c.bounds.right, c.bounds.bottom}, "");
        ::InvalidateRect(c.parent, nullptr, FALSE);

        const RECT face{0, 0, c.bounds.right - c.bounds.left, c.bounds.bottom - c.bounds.top};
        const Canvas printed(face.right, face.bottom);
        ::SendMessageW(button.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(printed.Dc()), PRF_CLIENT);
        EXPECT_EQ(printed.Pixels(face), c.expected(c.bounds));
        RECT pending{};
        EXPECT_TRUE(::GetUpdateRect(c.parent, &pending, FALSE));
    }
}

// The status bar's tip, made after the first paint, shows the whole line when the bar cuts it short, and nothing
// (no tip) when the line fits.
TEST_F(WindowTest, TheStatusBarsTipShowsTheWholeLineOnlyWhenTheBarCutsItShort) {
    Open();
    const HWND bar = Control(idSbStatus);
    struct Search {
        HWND form;
        HWND bar;
        HWND tip;
    } search{form_->Handle(), bar, nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM lParam) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(lParam);
            wchar_t name[64] = {};
            ::GetClassNameW(window, name, 64);
            TTTOOLINFOW tool{};
            tool.cbSize = sizeof(tool);
            tool.hwnd = s.form;
            tool.uId = reinterpret_cast<UINT_PTR>(s.bar);
            if (std::wstring(name) == TOOLTIPS_CLASSW &&
                ::SendMessageW(window, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)) != FALSE) {
                s.tip = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    ASSERT_NE(search.tip, nullptr);

    const std::wstring longLine = L"연결: 이더넷 · 192.168.100.200 / 255.255.255.0 · 게이트웨이 192.168.100.1 · DNS "
                                  L"168.126.63.1, 168.126.63.2 · 프로파일 사무실 3층 회의실";
    const struct {
        const char* name;
        std::wstring line;
        std::wstring tip;
    } cases[] = {{"cut short", longLine, longLine}, {"fits", L"연결됨", L""}, {"none", L"", L""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::SendMessageW(bar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(c.line.c_str()));
        NMTTDISPINFOW info{};
        info.hdr = {search.tip, reinterpret_cast<UINT_PTR>(bar), TTN_GETDISPINFOW};
        ::SendMessageW(form_->Handle(), WM_NOTIFY, reinterpret_cast<WPARAM>(bar), reinterpret_cast<LPARAM>(&info));
        ASSERT_NE(info.lpszText, nullptr);
        EXPECT_EQ(std::wstring(info.lpszText), c.tip);
    }
}

TEST_F(WindowTest, TheWindowFollowsTheDesktopFont) {
    Open();
    LOGFONTW original{};
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(original), &original, 0));

    LOGFONTW changed = original;
    changed.lfHeight = original.lfHeight < 0 ? original.lfHeight - 5 : -16;
    ASSERT_TRUE(::SystemParametersInfoW(SPI_SETICONTITLELOGFONT, sizeof(changed), &changed, SPIF_SENDCHANGE));
    ::SendMessageW(form_->Handle(), WM_SETTINGCHANGE, SPI_SETICONTITLELOGFONT, 0); // in case the broadcast missed us

    for (const int id : {idTxtIPAddress, idLblProfile, idMemo1, idPcIP, idBtnSendMsg}) {
        const auto font = reinterpret_cast<HFONT>(::SendMessageW(Control(id), WM_GETFONT, 0, 0));
        LOGFONTW used{};
        ASSERT_NE(font, nullptr);
        ::GetObjectW(font, sizeof(used), &used);
        EXPECT_EQ(used.lfHeight, changed.lfHeight) << id;
        EXPECT_STREQ(used.lfFaceName, changed.lfFaceName) << id;
    }
    ::SystemParametersInfoW(SPI_SETICONTITLELOGFONT, sizeof(original), &original, SPIF_SENDCHANGE);
}

// --- Scale ----------------------------------------------------------------------------------------------------
// scripts/test runs this suite twice: in a prefix at 96 dpi, and in one of its own whose LogPixels is 144 (150 %).
// Wine moves no window between screens and sends no WM_DPICHANGED of its own: there the tests send it by hand.

// The DPI the prefix is set to (LogPixels), 96 where it says nothing.
int PrefixDpi() {
    DWORD dpi = 0;
    DWORD size = sizeof(dpi);
    if (::RegGetValueW(HKEY_CURRENT_USER, LR"(Control Panel\Desktop)", L"LogPixels", RRF_RT_REG_DWORD, nullptr, &dpi,
                       &size) != ERROR_SUCCESS) {
        return 96;
    }
    return static_cast<int>(dpi);
}

int Scaled(int value, int dpi) {
    return ::MulDiv(value, dpi, 96);
}

RECT InParent(HWND control) {
    RECT r{};
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Places and sizes at 96 dpi, in the parent's client area (the window, or a page); a height of 0 is the
// control's own (a drop-down list's closed height follows its font, and a label's size its text).
struct Designed {
    int id;
    int left, top, width, height;
};
const Designed kDesigned[] = {
    {idPcIP, 4, 68, 297, 277},
    {idLblProfile, 4, 8, 0, 0},
    {idCbProfile, 140, 4, 145, 0},
    {idChkAuto, 4, 40, 61, 17},
    {idLblDevice, 4, 64, 0, 0},
    {idCbDevice, 140, 60, 145, 0},
    {idLblIPAddress, 4, 88, 0, 0},
    {idTxtIPAddress, 140, 84, 145, 21},
    {idLblSubnetMask, 4, 112, 0, 0},
    {idTxtSubnetMask, 140, 108, 145, 21},
    {idLblGateway, 4, 136, 0, 0},
    {idTxtGateWay, 140, 132, 145, 21},
    {idLblPrimaryDNS, 4, 168, 0, 0},
    {idTxtPrimaryDNS, 140, 164, 145, 21},
    {idLblSecondaryDNS, 4, 192, 0, 0},
    {idTxtSecondaryDNS, 140, 188, 145, 21},
    {idBtnAddProfile, 4, 220, 61, 25},
    {idBtnDelProfile, 68, 220, 61, 25},
    {idBtnSaveProfile, 132, 220, 61, 25},
    {idBtnApplyProfile, 216, 220, 69, 25},
    {idLabel1, 4, 4, 0, 0},
    {idTxtIP, 4, 20, 205, 21},
    {idBtnIPtoHost, 212, 20, 75, 21},
    {idLabel2, 4, 48, 0, 0},
    {idTxtHost, 4, 64, 201, 21},
    {idBtnHostToIP, 212, 64, 75, 21},
    {idLabel3, 4, 92, 0, 0},
    {idMemo1, 4, 108, 281, 109},
    {idBtnSendMsg, 152, 220, 133, 25},
};

// The image size the image buttons show at each DPI: drawn for 100, 125, 150 and 200 %, the largest that fits.
int ImageSizeAt(int dpi) {
    return dpi >= 192 ? 32 : dpi >= 144 ? 24 : dpi >= 120 ? 20 : 16;
}

class WindowScaleTest : public WindowTest {
protected:
    // Every control at its designed place and size scaled to the DPI (each number on its own, rounded as MulDiv).
    void ExpectLaidOutAt(int dpi) const {
        for (const auto& d : kDesigned) {
            SCOPED_TRACE(testing::Message() << "control " << d.id << " at " << dpi << " dpi");
            const RECT r = InParent(Control(d.id));
            EXPECT_EQ(r.left, Scaled(d.left, dpi));
            EXPECT_EQ(r.top, Scaled(d.top, dpi));
            if (d.width != 0) {
                EXPECT_EQ(r.right - r.left, Scaled(d.width, dpi));
            }
            if (d.height != 0) {
                EXPECT_EQ(r.bottom - r.top, Scaled(d.height, dpi));
            }
        }
    }

    // The pages' designed client area at the DPI, and the status bar's height below it, which the bar takes from
    // its font.
    void ExpectClientIsDesignedAndStatusBar(int dpi) const {
        RECT client{};
        ::GetClientRect(form_->Handle(), &client);
        const RECT bar = InParent(Control(idSbStatus));
        EXPECT_GT(bar.bottom - bar.top, 0);
        EXPECT_EQ(client.right, Scaled(307, dpi));
        EXPECT_EQ(client.bottom, Scaled(352, dpi) + (bar.bottom - bar.top));
        EXPECT_EQ(bar.top, Scaled(352, dpi));
        EXPECT_EQ(bar.left, 0);
        EXPECT_EQ(bar.right, client.right);
    }

    // Labels stop before the fields they name; each image button holds its caption and image side by side.
    void ExpectCaptionsFit() const {
        for (const auto& [label, field] :
             std::initializer_list<std::pair<int, int>>{{idLblProfile, idCbProfile},
                                                        {idLblDevice, idCbDevice},
                                                        {idLblIPAddress, idTxtIPAddress},
                                                        {idLblSubnetMask, idTxtSubnetMask},
                                                        {idLblGateway, idTxtGateWay},
                                                        {idLblPrimaryDNS, idTxtPrimaryDNS},
                                                        {idLblSecondaryDNS, idTxtSecondaryDNS}}) {
            EXPECT_LT(InParent(Control(label)).right, InParent(Control(field)).left) << "label " << label;
        }
        for (const auto& [label, field] : std::initializer_list<std::pair<int, int>>{
                 {idLabel1, idTxtIP}, {idLabel2, idTxtHost}, {idLabel3, idMemo1}}) {
            EXPECT_LE(InParent(Control(label)).bottom, InParent(Control(field)).top) << "label " << label;
        }
        const int image = ImageSizeAt(WindowDpi(form_->Handle()));
        for (const int id : {idBtnAddProfile, idBtnDelProfile, idBtnSaveProfile, idBtnApplyProfile, idBtnIPtoHost,
                             idBtnHostToIP, idBtnSendMsg}) {
            const HWND button = Control(id);
            const std::wstring caption = Text(button);
            const win32::WindowDC dc(button);
            const SelectObjectGuard font(dc.get(), reinterpret_cast<HFONT>(::SendMessageW(button, WM_GETFONT, 0, 0)));
            SIZE text{};
            ::GetTextExtentPoint32W(dc.get(), caption.c_str(), static_cast<int>(caption.size()), &text);
            RECT client{};
            ::GetClientRect(button, &client);
            EXPECT_LT(text.cx + image, client.right) << "button " << id;
            EXPECT_LT(std::max<int>(text.cy, image), client.bottom) << "button " << id;
        }
    }

    // The width of the image on the Apply button (a window with a downward arrow): its outline starts at the
    // image's left edge and the arrow's tip is at its right edge, at every drawn size.
    int ApplyImageWidth() const {
        const HWND button = Control(idBtnApplyProfile);
        RECT face{};
        ::GetClientRect(button, &face);
        const Canvas printed(face.right, face.bottom);
        ::SendMessageW(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(printed.Dc()), PRF_CLIENT);
        const auto pixels = printed.Pixels(face);
        const COLORREF outline = RGB(48, 48, 56);
        const COLORREF titleBar = RGB(48, 104, 220);
        const COLORREF arrow = RGB(16, 100, 32);
        int left = face.right;
        int right = -1;
        for (int y = 0; y < face.bottom; ++y) {
            for (int x = 0; x < face.right; ++x) {
                const COLORREF pixel = pixels[static_cast<std::size_t>(y * face.right + x)];
                if (pixel == outline || pixel == titleBar || pixel == arrow) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return right - left + 1;
    }
};

// What Wine reports with LogPixels set: the window's DPI (GetDpiForWindow) and the screen DC's LOGPIXELSY are
// both the prefix's, for a program that declares itself DPI-aware as this one and the tests do.
TEST_F(WindowScaleTest, TheWindowsDpiIsThePrefixs) {
    Open();
    const int dpi = PrefixDpi();
    EXPECT_EQ(WindowDpi(form_->Handle()), dpi);
    EXPECT_EQ(SystemDpi(), dpi);
}

TEST_F(WindowScaleTest, EveryPlaceAndSizeIsTheDesignedOneScaledToTheWindowsDpi) {
    Open();
    const int dpi = WindowDpi(form_->Handle());
    ExpectClientIsDesignedAndStatusBar(dpi);
    ExpectLaidOutAt(dpi);
    ExpectCaptionsFit();
    EXPECT_EQ(ApplyImageWidth(), ImageSizeAt(dpi));

    // The logo and the bevel have no windows of their own. The logo drawn for the scale fills its place, where the
    // window paints it.
    const int scale = PictureScale(dpi);
    const int logoId = scale >= 200   ? IDB_LOGO_200
                       : scale >= 150 ? IDB_LOGO_150
                       : scale >= 125 ? IDB_LOGO_125
                                      : IDB_LOGO;
    const win32::unique_hbitmap logo = LoadPackedBitmap(::GetModuleHandleW(nullptr), logoId);
    BITMAP size{};
    ASSERT_EQ(::GetObjectW(logo.get(), sizeof(size), &size), static_cast<int>(sizeof(size)));
    EXPECT_EQ(size.bmWidth, Scaled(290, dpi));
    EXPECT_EQ(size.bmHeight, Scaled(60, dpi));
    const RECT place{Scaled(8, dpi), Scaled(4, dpi), Scaled(8, dpi) + size.bmWidth, Scaled(4, dpi) + size.bmHeight};
    RECT client{};
    ::GetClientRect(form_->Handle(), &client);
    const Canvas painted(client.right, client.bottom);
    ::SendMessageW(form_->Handle(), WM_PAINT, reinterpret_cast<WPARAM>(painted.Dc()), 0);
    const Canvas expected(client.right, client.bottom);
    {
        const win32::unique_hdc memory(::CreateCompatibleDC(expected.Dc()));
        const SelectObjectGuard select(memory.get(), logo.get());
        ::BitBlt(expected.Dc(), place.left, place.top, size.bmWidth, size.bmHeight, memory.get(), 0, 0, SRCCOPY);
    }
    EXPECT_EQ(painted.Pixels(place), expected.Pixels(place));

    // The first page's sheet draws the bevel's line along its top: the shadow's colour, the highlight's below it,
    // as far as the bevel reaches and no further.
    const HWND sheet = Control(idTsChanger);
    ::GetClientRect(sheet, &client);
    const Canvas onSheet(client.right, client.bottom);
    ::FillRect(onSheet.Dc(), &client, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    ::SendMessageW(sheet, WM_PAINT, reinterpret_cast<WPARAM>(onSheet.Dc()), 0);
    const int left = Scaled(4, dpi);
    const int right = left + Scaled(281, dpi);
    const int top = Scaled(32, dpi);
    const auto row = [&](int y) { return onSheet.Pixels({left - 1, y, right + 1, y + 1}); };
    const auto line = [&](COLORREF colour) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(right - left), ::GetSysColor(colour));
        pixels.insert(pixels.begin(), 0);
        pixels.push_back(0);
        return pixels;
    };
    EXPECT_EQ(row(top), line(COLOR_BTNSHADOW));
    EXPECT_EQ(row(top + 1), line(COLOR_BTNHIGHLIGHT));
    const std::vector<std::uint32_t> untouched(static_cast<std::size_t>(right - left + 2), 0);
    EXPECT_EQ(row(top - 1), untouched);
    EXPECT_EQ(row(top + 2), untouched);
}

// The window moved to a screen of another scale: it takes the place the system suggests and lays itself out, font
// and pictures included, for the new DPI, at its own size for it; and back again.
TEST_F(WindowScaleTest, WmDpiChangedLaysTheWindowOutAgainAtTheSuggestedPlace) {
    Open();
    const HWND window = form_->Handle();
    const int systemDpi = SystemDpi();
    LOGFONTW system{};
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(system), &system, 0));
    const int original = WindowDpi(window);

    for (const int dpi : {192, 120, original}) {
        SCOPED_TRACE(dpi);
        RECT suggested{};
        ::GetWindowRect(window, &suggested);
        // Any rectangle will do, as long as the screen holds it (a window is kept no larger than the screen).
        suggested = {suggested.left + 10, suggested.top + 5, suggested.left + 10 + Scaled(240, dpi),
                     suggested.top + 5 + Scaled(180, dpi)};
        ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));

        RECT now{};
        ::GetWindowRect(window, &now);
        EXPECT_EQ(now.left, suggested.left);
        EXPECT_EQ(now.top, suggested.top);
        // A window is kept no larger than the screen: at 200 % it is not at 96 dpi's screen of 800 x 600.
        RECT client{};
        ::GetClientRect(window, &client);
        if ((now.bottom - now.top) - client.bottom + Scaled(352 + 30, dpi) <= ::GetSystemMetrics(SM_CYSCREEN)) {
            ExpectClientIsDesignedAndStatusBar(dpi);
        }
        ExpectLaidOutAt(dpi);
        EXPECT_EQ(ApplyImageWidth(), ImageSizeAt(dpi));
        LOGFONTW used{};
        ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(Control(idTxtIPAddress), WM_GETFONT, 0, 0)), sizeof(used),
                     &used);
        // The system's font height at its DPI, at the new one (the system may round once more or less).
        EXPECT_NEAR(used.lfHeight, ::MulDiv(system.lfHeight, dpi, systemDpi), 1);
    }
}

} // namespace
} // namespace tarnelo
