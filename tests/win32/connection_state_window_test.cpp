// The connection as it is now, on the real window: the status bar below the pages and the client area it adds, the
// connection list kept fresh without a restart, "현재 설정 가져오기" and the check after Apply.
//
// WindowStatusBar runs everywhere (and at 144 dpi): its connections have no adapter. VethWindow runs in the veth
// namespace (VethNamespace.h), where a registry connection named after the veth adapter's GUID has its state. Wine 8
// takes the registration for the system's change notices but never calls back: the tests post the window the message
// that the notices would post, as the system would after a change.

#include "win32/VethNamespace.h"
#include "win32/WindowFixture.h"

#include "app/frame/WindowParts.h"
#include "ipconfig/ConnectionState.h"
#include "ipconfig/ConnectionStatus.h"
#include "ipconfig/ProfileStore.h"
#include "platform/win32/Adapters.h"
#include "platform/win32/Utf16.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace tarnelo {
namespace {

using namespace window_test;

// A second connection below the fixture's class key, which the fixture removes with everything under it.
constexpr wchar_t kSecondKey[] =
    LR"(SYSTEM\CurrentControlSet\Control\Network\{5EB1F00D-7A4E-4E1B-9C2D-0123456789AB}\{0D15EA5E-0000-4000-8000-000000000002}\Connection)";
constexpr wchar_t kSecondName[] = L"Tarnelo Second LAN";

std::wstring ConnectionKeyFor(const std::string& guid) {
    return LR"(SYSTEM\CurrentControlSet\Control\Network\{5EB1F00D-7A4E-4E1B-9C2D-0123456789AB}\)" + win32::Widen(guid) +
           LR"(\Connection)";
}

class ConnectionWindow : public WindowTest {
protected:
    std::wstring StatusText() const {
        const HWND bar = Control(idSbStatus);
        const auto length = LOWORD(::SendMessageW(bar, SB_GETTEXTLENGTHW, 0, 0));
        std::wstring text(length + 1u, L'\0');
        ::SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text.data()));
        text.resize(length);
        return text;
    }

    std::wstring SelectedConnection() const {
        const HWND list = Control(idCbDevice);
        const auto index = static_cast<int>(::SendMessageW(list, CB_GETCURSEL, 0, 0));
        return index < 0 ? L"<none>" : ListItems(list)[static_cast<std::size_t>(index)];
    }

    // As the user picks a connection from the list.
    void UserSelectsConnection(const wchar_t* name) const {
        const HWND list = Control(idCbDevice);
        const auto index =
            ::SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
        ASSERT_NE(index, CB_ERR) << win32::Narrow(name) << " is listed";
        ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::SendMessageW(::GetParent(list), WM_COMMAND, MAKEWPARAM(idCbDevice, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(list));
        window_driver::Settle(*form_); // the status bar's read runs on a worker
    }

    // What the system's change notices post to the window, as Wine never calls them.
    void SystemReportsAChange() const {
        ::PostMessageW(form_->Handle(), window_parts::kMsgConnectionsChanged, 0, 0);
        window_driver::Settle(*form_);
    }

    // "현재 설정 가져오기" from the tools button's menu, by keyboard: Space on the button, then the first item.
    // Answers the message boxes it showed.
    std::vector<std::wstring> TakeCurrentSettingsByKeyboard() {
        ::SetForegroundWindow(form_->Handle());
        ::SetFocus(Control(idBtnTools));
        form_->ToolsMenu().OnPopup = [](int, int) {
            ::SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
                ::KillTimer(nullptr, id);
                INPUT keys[4]{};
                for (INPUT& key : keys) {
                    key.type = INPUT_KEYBOARD;
                }
                keys[0].ki.wVk = keys[1].ki.wVk = VK_DOWN;
                keys[2].ki.wVk = keys[3].ki.wVk = VK_RETURN;
                keys[1].ki.dwFlags = keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
                ::SendInput(4, keys, sizeof(INPUT));
                ::SetTimer(nullptr, 0, 2000, [](HWND, UINT, UINT_PTR later, DWORD) {
                    ::KillTimer(nullptr, later);
                    ::EndMenu(); // in case the keys went elsewhere
                });
            });
        };
        const window_driver::MessageBoxes boxes;
        ::SendMessageW(Control(idBtnTools), WM_KEYDOWN, VK_SPACE, 0);
        ::SendMessageW(Control(idBtnTools), WM_KEYUP, VK_SPACE, 0);
        window_driver::Settle(*form_);
        form_->ToolsMenu().OnPopup = nullptr;
        std::vector<std::wstring> texts;
        for (const auto& box : window_driver::MessageBoxes::Seen()) {
            texts.push_back(box.text);
        }
        return texts;
    }
};

using WindowStatusBar = ConnectionWindow;

TEST_F(WindowStatusBar, HasNoSizeGripAndTheToolsButtonAtItsRightEnd) {
    Open();
    const HWND bar = Control(idSbStatus);
    EXPECT_EQ(::GetWindowLongPtrW(bar, GWL_STYLE) & SBARS_SIZEGRIP, 0);
    RECT barRect{};
    RECT tools{};
    ::GetWindowRect(bar, &barRect);
    ::GetWindowRect(Control(idBtnTools), &tools);
    EXPECT_GE(tools.top, barRect.top);
    EXPECT_LE(tools.bottom, barRect.bottom);
    EXPECT_GT(tools.left, (barRect.left + barRect.right) / 2);
    EXPECT_LE(tools.right, barRect.right);
    EXPECT_GE(tools.right, barRect.right - ::MulDiv(4, WindowDpi(form_->Handle()), 96));
    // The text part ends before the button.
    int parts[2] = {};
    ASSERT_EQ(::SendMessageW(bar, SB_GETPARTS, 2, reinterpret_cast<LPARAM>(parts)), 2);
    EXPECT_LE(parts[0] + barRect.left, tools.left);
}

TEST_F(WindowStatusBar, TheStatusBarFollowsTheFontAndTheWindowGrowsByItsHeight) {
    Open();
    const auto clientHeight = [&] {
        RECT client{};
        ::GetClientRect(form_->Handle(), &client);
        return client.bottom;
    };
    const auto barHeight = [&] {
        RECT bar{};
        ::GetWindowRect(Control(idSbStatus), &bar);
        return static_cast<int>(bar.bottom - bar.top);
    };
    const int pages = clientHeight() - barHeight();
    const int before = barHeight();

    LOGFONTW original{};
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(original), &original, 0));
    LOGFONTW larger = original;
    larger.lfHeight = original.lfHeight < 0 ? original.lfHeight - 10 : -24;
    ASSERT_TRUE(::SystemParametersInfoW(SPI_SETICONTITLELOGFONT, sizeof(larger), &larger, SPIF_SENDCHANGE));
    ::SendMessageW(form_->Handle(), WM_SETTINGCHANGE, SPI_SETICONTITLELOGFONT, 0);
    const int grown = barHeight();
    const int grownClient = clientHeight();
    ::SystemParametersInfoW(SPI_SETICONTITLELOGFONT, sizeof(original), &original, SPIF_SENDCHANGE);
    ::SendMessageW(form_->Handle(), WM_SETTINGCHANGE, SPI_SETICONTITLELOGFONT, 0);

    EXPECT_GT(grown, before);
    EXPECT_EQ(grownClient, pages + grown);
    EXPECT_EQ(barHeight(), before);
    EXPECT_EQ(clientHeight(), pages + before);
}

TEST_F(WindowStatusBar, ConnectionWithoutAdapterOrNoneSelectedSaysSo) {
    Open();
    UserSelectsConnection(kConnectionName);
    EXPECT_EQ(StatusText(), win32::Widen(std::string(kStatusNoAdapter)));

    const HWND list = Control(idCbDevice);
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ::SendMessageW(::GetParent(list), WM_COMMAND, MAKEWPARAM(idCbDevice, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(StatusText(), L"고른 네트워크 연결이 없습니다.");
}

// No notice of the system's tells of a connection added to the registry alone: the list is read again on the
// notices there are, when it drops down and when a device comes or goes; the selection stays on its connection.
TEST_F(WindowStatusBar, TheListIsReadAgainOnANoticeOnDropDownAndOnADeviceChangeKeepingTheSelection) {
    Open();
    UserSelectsConnection(kConnectionName);
    const auto second = [&] {
        const auto items = ListItems(Control(idCbDevice));
        return std::find(items.begin(), items.end(), kSecondName) != items.end();
    };
    const HWND list = Control(idCbDevice);
    const struct {
        const char* what;
        std::function<void()> announce;
    } ways[] = {
        {"notice", [&] { SystemReportsAChange(); }},
        {"drop-down",
         [&] {
             ::SendMessageW(::GetParent(list), WM_COMMAND, MAKEWPARAM(idCbDevice, CBN_DROPDOWN),
                            reinterpret_cast<LPARAM>(list));
         }},
        {"device", [&] { ::SendMessageW(form_->Handle(), WM_DEVICECHANGE, 0x0007 /* DBT_DEVNODES_CHANGED */, 0); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        ASSERT_TRUE(window_driver::WriteConnection(kSecondKey, kSecondName));
        way.announce();
        EXPECT_TRUE(second());
        EXPECT_EQ(SelectedConnection(), kConnectionName);

        ASSERT_EQ(::RegDeleteTreeW(HKEY_LOCAL_MACHINE,
                                   std::wstring(kSecondKey).substr(0, std::wstring(kSecondKey).rfind(L'\\')).c_str()),
                  ERROR_SUCCESS);
        way.announce();
        EXPECT_FALSE(second());
        EXPECT_EQ(SelectedConnection(), kConnectionName);
    }

    // The selected connection went away: nothing is selected, and the status bar says so.
    ASSERT_EQ(
        ::RegDeleteTreeW(HKEY_LOCAL_MACHINE,
                         std::wstring(kConnectionKey).substr(0, std::wstring(kConnectionKey).rfind(L'\\')).c_str()),
        ERROR_SUCCESS);
    SystemReportsAChange();
    EXPECT_EQ(SelectedConnection(), L"<none>");
    EXPECT_EQ(StatusText(), L"고른 네트워크 연결이 없습니다.");
}

TEST_F(WindowStatusBar, TakingTheSettingsOfAConnectionWithoutAdapterSaysSoAndChangesNothing) {
    WriteProfiles(kThreeProfiles);
    Open();
    UserSelectsConnection(kConnectionName);
    UserSelectsProfile(1); // Office
    const auto shown = Fields();

    EXPECT_EQ(TakeCurrentSettingsByKeyboard(),
              (std::vector<std::wstring>{win32::Widen(std::string(kCurrentSettingsUnavailable))}));
    EXPECT_EQ(Fields(), shown);
}

// --- The veth namespace ---------------------------------------------------------------------------------------

class VethWindow : public ConnectionWindow {
protected:
    void SetUp() override {
        if (guid_.empty()) {
            GTEST_SKIP() << "needs the veth pair of scripts/lib/wine-tests --veth";
        }
        ConnectionWindow::SetUp();
        ASSERT_TRUE(window_driver::WriteConnection(ConnectionKeyFor(guid_).c_str(), kVethName));
    }

    static constexpr wchar_t kVethName[] = L"Tarnelo Veth";
    const std::string guid_ = veth::AdapterGuid();
};

TEST_F(VethWindow, TheStatusBarShowsTheConnectionsAddressAndFollowsItsChanges) {
    Open();
    UserSelectsConnection(kVethName);
    EXPECT_NE(StatusText().find(L"192.0.2.10 / 255.255.255.0"), std::wstring::npos) << win32::Narrow(StatusText());
    EXPECT_EQ(StatusText().find(L"192.0.2.11"), std::wstring::npos);

    veth::ChangeNamespace("add");
    SystemReportsAChange();
    EXPECT_NE(StatusText().find(L"192.0.2.11 / 255.255.255.0"), std::wstring::npos) << win32::Narrow(StatusText());

    veth::ChangeNamespace("del");
    SystemReportsAChange();
    EXPECT_EQ(StatusText().find(L"192.0.2.11"), std::wstring::npos) << win32::Narrow(StatusText());
    EXPECT_EQ(SelectedConnection(), kVethName);
}

// The fields from the connection's state, not saved; saved under a name, the status bar names that profile.
TEST_F(VethWindow, TakingTheCurrentSettingsFillsTheFieldsAndASavedCopyIsNamed) {
    Open();
    UserSelectsConnection(kVethName);
    ::SendMessageW(Control(idChkAuto), BM_SETCHECK, BST_CHECKED, 0);

    EXPECT_TRUE(TakeCurrentSettingsByKeyboard().empty());
    EXPECT_FALSE(AutoChecked());
    const auto fields = Fields();
    EXPECT_EQ(fields[0], L"192.0.2.10");
    EXPECT_EQ(fields[1], L"255.255.255.0");
    EXPECT_EQ(fields[2], L"192.0.2.1");
    EXPECT_EQ(::SendMessageW(Control(idCbProfile), CB_GETCOUNT, 0, 0), 0) << "nothing saved";

    {
        const MessageBoxes boxes({[](HWND box) {
            const HWND edit = ::FindWindowExW(box, nullptr, L"Edit", nullptr);
            ::SetWindowTextW(edit, L"베스");
            ::PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
        }});
        Click(idBtnAddProfile);
        EXPECT_TRUE(MessageBoxes::Done());
    }
    EXPECT_NE(StatusText().find(L"‘베스’ 프로파일"), std::wstring::npos) << win32::Narrow(StatusText());
}

// The saved profiles' values are read on the status bar's worker, at first show and after every change: the profile
// whose values the connection has is named, and no longer once it is deleted.
TEST_F(VethWindow, TheStatusBarNamesTheSavedProfileUntilItIsDeleted) {
    const auto adapters = win32::Adapters().Read();
    const AdapterRecord* adapter = adapters ? FindAdapter(*adapters, guid_) : nullptr;
    ASSERT_NE(adapter, nullptr);
    std::string file = "[Home]\r\nUseDHCP=1\r\n[Veth]\r\n";
    for (const auto& [key, value] : ProfileKeys(ProfileFromState(StateOf(*adapter)))) {
        file += key + '=' + value + "\r\n";
    }
    WriteProfiles(file);
    Open();
    UserSelectsConnection(kVethName);
    EXPECT_NE(StatusText().find(L"‘Veth’ 프로파일"), std::wstring::npos) << win32::Narrow(StatusText());

    UserSelectsProfile(1);
    Click(idBtnDelProfile);
    EXPECT_EQ(ListItems(Control(idCbProfile)), (std::vector<std::wstring>{L"Home"}));
    EXPECT_EQ(StatusText().find(L"‘Veth’"), std::wstring::npos) << win32::Narrow(StatusText());
    EXPECT_NE(StatusText().find(L"192.0.2.10 / 255.255.255.0"), std::wstring::npos) << win32::Narrow(StatusText());
}

// The stand-in netsh changes nothing: the address applied never shows, which the window says after the Apply. A
// connection whose GUID no adapter has is not checked.
TEST_F(VethWindow, AnApplyThatNeverShowsIsToldAndAnUnknownAdapterIsNotChecked) {
    const standin::Environment netsh;
    Open();
    const auto apply = [&](const wchar_t* connection) {
        UserSelectsConnection(connection);
        ::SendMessageW(Control(idChkAuto), BM_SETCHECK, BST_UNCHECKED, 0);
        ::SetWindowTextW(Control(idTxtIPAddress), L"192.0.2.50");
        ::SetWindowTextW(Control(idTxtSubnetMask), L"255.255.255.0");
        const MessageBoxes boxes;
        ::SendMessageW(Control(idBtnApplyProfile), BM_CLICK, 0, 0);
        window_driver::Settle(*form_);
        std::vector<std::wstring> texts;
        for (const auto& box : MessageBoxes::Seen()) {
            texts.push_back(box.text);
        }
        return texts;
    };

    const auto never = apply(kVethName);
    ASSERT_EQ(never.size(), 1u);
    EXPECT_EQ(never[0].rfind(L"적용한 설정이 연결에 나타나지 않았습니다.", 0), 0u) << win32::Narrow(never[0]);
    EXPECT_NE(never[0].find(L"192.0.2.10 / 255.255.255.0"), std::wstring::npos) << "what the connection shows";
    EXPECT_EQ(netsh.Records().size(), 2u) << "the DNS server and the address";

    EXPECT_TRUE(apply(kConnectionName).empty());
}

} // namespace
} // namespace tarnelo
