/*
 * Gives the window tests a fixture that puts the real TfrmIP in the test process and drives it
 * with window messages. SetUp writes a connection name under kConnectionKey, and a test may call
 * WriteProfiles before Open so the profile file beside the test executable holds its text. Open
 * creates, shows and finishes the window's start-up, so it must come before Control, Click,
 * Fields, AutoChecked or ProfileIndex, which all reach controls through form_. TearDown closes the
 * window and drops the quit that closing posts.
 */
#pragma once

// The real window, created in the test process and driven by window messages: what the window's tests of each page
// share (a connection in the registry, the profile file beside the tests, the window and its controls).

#include "app/frame/BusyCursor.h"
#include "app/frame/TfrmIP.h"
#include "app/shared/ControlIds.h"
#include "controls/buttons/ZelButton.h"
#include "controls/drawing/DcGuards.h"
#include "controls/drawing/ZelCommon.h"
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

namespace tarnelo::window_test {

using window_driver::MessageBoxes;
using window_driver::StaticTexts;
using window_driver::Text;

// Root of the connections_ tree; kConnectionKey lies beneath it, so the connection that SetUp
// writes sits inside that tree.
inline constexpr wchar_t kClassKey[] =
    LR"(SYSTEM\CurrentControlSet\Control\Network\{5EB1F00D-7A4E-4E1B-9C2D-0123456789AB})";
// SetUp writes kConnectionName as this key's Name value.
inline constexpr wchar_t kConnectionKey[] =
    LR"(SYSTEM\CurrentControlSet\Control\Network\{5EB1F00D-7A4E-4E1B-9C2D-0123456789AB}\{0D15EA5E-0000-4000-8000-000000000001}\Connection)";
inline constexpr wchar_t kConnectionName[] = L"Tarnelo Test LAN";

// The running test executable's path with its extension swapped: C:\t\win32_tests.exe gives
// C:\t\win32_tests.ini.
inline std::filesystem::path ProfilePath() {
    std::wstring exe(MAX_PATH, L'\0');
    // GetModuleFileNameW returns the count of characters copied without the terminator, so the
    // resize trims the unused zeros.
    exe.resize(::GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size())));
    return std::filesystem::path(exe).replace_extension(L".ini");
}

inline std::vector<std::wstring> ListItems(HWND list) {
    std::vector<std::wstring> items;
    const auto count = static_cast<int>(::SendMessageW(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // One extra character leaves room for the terminator; CB_GETLBTEXT returns the length
        // without it, so the resize drops it again.
        std::wstring item(static_cast<std::size_t>(::SendMessageW(list, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
        item.resize(
            static_cast<std::size_t>(::SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
        items.push_back(item);
    }
    return items;
}

// The "<missing>" default tells an absent key apart from a key written with an empty value.
inline std::wstring ReadProfileValue(const wchar_t* section, const wchar_t* key) {
    wchar_t value[256] = {};
    ::GetPrivateProfileStringW(section, key, L"<missing>", value, 256, ProfilePath().c_str());
    return value;
}

class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Registers the standard and tab control classes once per suite, before any test creates
        // the window.
        INITCOMMONCONTROLSEX controls{static_cast<DWORD>(sizeof(controls)), ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
        ::InitCommonControlsEx(&controls);
    }

    // Written before each test so the window finds a connection when it is opened.
    void SetUp() override { ASSERT_TRUE(window_driver::WriteConnection(kConnectionKey, kConnectionName)); }

    void TearDown() override { Close(); }

    static void WriteProfiles(const std::string& text) {
        std::ofstream file(ProfilePath(), std::ios::binary);
        file << text;
    }

    void Close() {
        // Destroying the window posts a quit; Settle returns on a waiting WM_QUIT, so it is
        // dropped here before the next test drives a window.
        form_.reset();
        window_driver::DiscardQuitMessages();
    }

    void Open() {
        form_ = std::make_unique<TfrmIP>(::GetModuleHandleW(nullptr));
        form_->Show(SW_SHOWNORMAL);
        // Open does not settle, so a test that needs the queue empty calls Settle or Click
        // afterwards.
        form_->FinishStartUp();
    }

    HWND Control(int id) const { return window_driver::FindControl(form_->Handle(), id); }

    // What the list sends its parent when the user picks an item.
    void UserSelectsProfile(int index) const {
        // CB_SETCURSEL sends no notification of its own, so the WM_COMMAND goes by hand to the
        // list's real parent, which may be a tab sheet rather than the form.
        const HWND list = Control(idCbProfile);
        ::SendMessageW(list, CB_SETCURSEL, index, 0);
        ::SendMessageW(::GetParent(list), WM_COMMAND, MAKEWPARAM(idCbProfile, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(list));
    }

    void Click(int id) const {
        ::SendMessageW(Control(id), BM_CLICK, 0, 0);
        // Settles so the handler's follow-up messages and any job it starts are done before the
        // test reads the controls.
        window_driver::Settle(*form_);
    }

    std::vector<std::wstring> Fields() const {
        std::vector<std::wstring> texts;
        // Order is address, mask, gateway, primary DNS, secondary DNS, the order that kNoFields
        // and expected vectors follow.
        for (const int id : {idTxtIPAddress, idTxtSubnetMask, idTxtGateWay, idTxtPrimaryDNS, idTxtSecondaryDNS}) {
            texts.push_back(Text(Control(id)));
        }
        return texts;
    }

    bool AutoChecked() const { return ::SendMessageW(Control(idChkAuto), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    int ProfileIndex() const { return static_cast<int>(::SendMessageW(Control(idCbProfile), CB_GETCURSEL, 0, 0)); }

    const scratch::RegistryTree connections_{kClassKey};
    const scratch::Path profiles_{ProfilePath()};
    std::unique_ptr<TfrmIP> form_; // closed before the scratch data goes
};

// Three sections with CRLF line ends: Home on DHCP with empty fields, Office fully static, and Lab
// on DHCP with only an address written and every other key absent.
inline const char kThreeProfiles[] = "[Home]\r\nUseDHCP=1\r\nIPAddress=\r\nSubnetMask=\r\nGateway=\r\nPrimaryDNS=\r\n"
                                     "SecondaryDNS=\r\n"
                                     "[Office]\r\nUseDHCP=0\r\nIPAddress=10.1.2.3\r\nSubnetMask=255.255.255.0\r\n"
                                     "Gateway=10.1.2.1\r\nPrimaryDNS=10.1.0.53\r\nSecondaryDNS=10.1.0.54\r\n"
                                     "[Lab]\r\nUseDHCP=1\r\nIPAddress=typed while DHCP\r\n";

// Five empty strings, what Fields returns when every address box is blank.
inline const std::vector<std::wstring> kNoFields(5);

} // namespace tarnelo::window_test
