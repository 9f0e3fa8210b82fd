// Applying a profile end to end: the real window, a connection from the registry, the Apply button, and the
// stand-in netsh.exe that the test run puts into the system folder in place of the system's own.

#include "app/frame/TfrmIP.h"
#include "app/shared/ControlIds.h"
#include "platform/win32/Utf16.h"
#include "win32/ScratchData.h"
#include "win32/WindowDriver.h"

#include "StandIn.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace tarnelo {
namespace {

constexpr wchar_t kClassKey[] = LR"(SYSTEM\CurrentControlSet\Control\Network\{A9914E7E-3C1A-4F0B-8E55-5E7A11ED0C0D})";
constexpr wchar_t kConnectionKey[] =
    LR"(SYSTEM\CurrentControlSet\Control\Network\{A9914E7E-3C1A-4F0B-8E55-5E7A11ED0C0D}\{0A9914E7-0000-4000-8000-000000000002}\Connection)";
// Blanks and Hangul, as connection names on a Korean Windows have them.
constexpr wchar_t kConnectionName[] = L"로컬 영역 연결 3";

class ApplyProfileWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        INITCOMMONCONTROLSEX controls{static_cast<DWORD>(sizeof(controls)), ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
        ::InitCommonControlsEx(&controls);
    }

    void SetUp() override {
        ASSERT_TRUE(window_driver::WriteConnection(kConnectionKey, kConnectionName));

        form_ = std::make_unique<TfrmIP>(::GetModuleHandleW(nullptr));
        form_->Show(SW_SHOWNORMAL);
        form_->FinishStartUp();
        // Other connections of the machine may come first; the user picks ours.
        const HWND devices = Control(idCbDevice);
        const auto index = ::SendMessageW(devices, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(kConnectionName));
        ASSERT_NE(index, CB_ERR) << "the connection from the registry is listed";
        ::SendMessageW(devices, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }

    void TearDown() override {
        form_.reset();
        window_driver::DiscardQuitMessages();
    }

    HWND Control(int id) const { return window_driver::FindControl(form_->Handle(), id); }

    // What the user types, never saved.
    void Type(int id, const wchar_t* text) const { ::SetWindowTextW(Control(id), text); }

    void SetAuto(bool checked) const {
        ::SendMessageW(Control(idChkAuto), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }

    // Presses Apply; returns the texts of the message boxes it showed.
    std::vector<std::wstring> PressApply() const {
        const window_driver::MessageBoxes boxes;
        ::SendMessageW(Control(idBtnApplyProfile), BM_CLICK, 0, 0);
        window_driver::Settle(*form_);
        std::vector<std::wstring> texts;
        for (const auto& box : window_driver::MessageBoxes::Seen()) {
            texts.push_back(box.text);
        }
        return texts;
    }

    std::vector<std::string> CommandLines() const {
        std::vector<std::string> lines;
        for (const standin::Record& record : netsh_.Records()) {
            lines.push_back(record.commandLine);
        }
        return lines;
    }

    const scratch::RegistryTree connections_{kClassKey};
    standin::Environment netsh_;
    std::unique_ptr<TfrmIP> form_;
};

const std::string kName = win32::Narrow(kConnectionName);

TEST_F(ApplyProfileWindow, StaticRunsTheDnsServersThenTheAddressAndSaysNothing) {
    SetAuto(false);
    Type(idTxtIPAddress, L"192.168.10.20");
    Type(idTxtSubnetMask, L"255.255.255.0");
    Type(idTxtGateWay, L"192.168.10.1");
    Type(idTxtPrimaryDNS, L"168.126.63.1");
    Type(idTxtSecondaryDNS, L"168.126.63.2");

    EXPECT_TRUE(PressApply().empty());

    EXPECT_EQ(
        CommandLines(),
        (std::vector<std::string>{
            "netsh.exe interface ip set dns \"" + kName + "\" static 168.126.63.1 primary validate=no",
            "netsh.exe interface ip add dns \"" + kName + "\" 168.126.63.2 index=2 validate=no",
            "netsh.exe interface ip set address \"" + kName + "\" static 192.168.10.20 255.255.255.0 192.168.10.1 1",
        }));
    for (const standin::Record& record : netsh_.Records()) {
        EXPECT_EQ(record.show, static_cast<DWORD>(SW_HIDE));
    }
}

TEST_F(ApplyProfileWindow, DhcpRunsBothDhcpCommands) {
    SetAuto(true);
    Type(idTxtIPAddress, L"192.168.10.20");

    EXPECT_TRUE(PressApply().empty());

    EXPECT_EQ(CommandLines(), (std::vector<std::string>{
                                  "netsh.exe interface ip set dns \"" + kName + "\" source=dhcp",
                                  "netsh.exe interface ip set address \"" + kName + "\" source=dhcp",
                              }));
}

// Both steps fail alike here, so the one message names both; what netsh printed goes through the pipe, in the OEM
// code page or in UTF-16 (whose zero bytes once cut the message after the first step's first character).
TEST_F(ApplyProfileWindow, AFailedNetshBringsOneMessageNamingTheSteps) {
    const struct {
        const wchar_t* exitCode;
        const wchar_t* printed;
        const wchar_t* utf16; // the stand-in's UTF-16 form, or empty for the OEM code page
        const char* expected;
    } cases[] = {
        {L"2", L"", L"",
         "프로파일을 적용하지 못했습니다.\n\nDNS 서버: netsh가 실패했습니다(종료 코드 2).\n"
         "IP 주소: netsh가 실패했습니다(종료 코드 2).\n\n값과 네트워크 연결을 확인한 뒤 다시 적용하십시오."},
        {L"1", L"The requested operation requires elevation (Run as administrator).\r\n", L"",
         "프로파일을 적용하지 못했습니다.\n\nDNS 서버: 관리자 권한이 필요합니다.\nIP 주소: 관리자 권한이 "
         "필요합니다.\n\n"
         "IP Tarnelo를 [관리자 권한으로 실행]한 뒤 다시 적용하십시오."},
        {L"1", L"The filename, directory name, or volume label syntax is incorrect.\r\n", L"plain",
         "프로파일을 적용하지 못했습니다.\n\nDNS 서버: netsh가 실패했습니다(종료 코드 1).\n"
         "    The filename, directory name, or volume label syntax is incorrect.\n"
         "IP 주소: netsh가 실패했습니다(종료 코드 1).\n"
         "    The filename, directory name, or volume label syntax is incorrect.\n\n"
         "값과 네트워크 연결을 확인한 뒤 다시 적용하십시오."},
        {L"1", L"요청한 작업을 수행하려면 권한 상승이 필요합니다.\r\n", L"bom",
         "프로파일을 적용하지 못했습니다.\n\nDNS 서버: 관리자 권한이 필요합니다.\nIP 주소: 관리자 권한이 "
         "필요합니다.\n\n"
         "IP Tarnelo를 [관리자 권한으로 실행]한 뒤 다시 적용하십시오."},
    };
    SetAuto(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        standin::Environment run;
        run.Set(L"TARNELO_STANDIN_EXIT", c.exitCode);
        run.Set(L"TARNELO_STANDIN_STDOUT", c.printed);
        run.Set(L"TARNELO_STANDIN_UTF16", c.utf16);

        const std::vector<std::wstring> boxes = PressApply();

        EXPECT_EQ(run.Records().size(), 2u);
        EXPECT_EQ(boxes, std::vector<std::wstring>{win32::Widen(c.expected)});
    }
}

} // namespace
} // namespace tarnelo
