// A press of a button whose handler fails: whichever way the button is pressed, the handler runs once and its
// failure is shown in exactly one box, after which the window still answers.

#include "app/frame/TfrmIP.h"
#include "app/shared/ControlIds.h"
#include "win32/Loopback.h"
#include "win32/ScratchData.h"
#include "win32/WindowDriver.h"

#include "StandIn.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace tarnelo {
namespace {

using window_driver::MessageBoxes;

constexpr wchar_t kClassKey[] = LR"(SYSTEM\CurrentControlSet\Control\Network\{C0FFEE00-7A4E-4E1B-9C2D-0123456789AB})";
constexpr wchar_t kConnectionKey[] =
    LR"(SYSTEM\CurrentControlSet\Control\Network\{C0FFEE00-7A4E-4E1B-9C2D-0123456789AB}\{0D15EA5E-0000-4000-8000-000000000003}\Connection)";

std::filesystem::path ProfilePath() {
    std::wstring exe(MAX_PATH, L'\0');
    exe.resize(::GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size())));
    return std::filesystem::path(exe).replace_extension(L".ini");
}

enum class Press { Mouse, Space, Enter, BmClick };

const char* Name(Press press) {
    switch (press) {
    case Press::Mouse:
        return "mouse";
    case Press::Space:
        return "Space";
    case Press::Enter:
        return "Enter on the default button";
    case Press::BmClick:
        return "BM_CLICK";
    }
    return "";
}

// What fails, and where.
struct Failure {
    const char* name;
    int page;
    int button;
    const wchar_t* address; // typed into txtIP first (second page)
    const wchar_t* shown;   // what the box says, in part
    bool network;           // looks a name up: only where the network is loopback alone
};

const Failure kFailures[] = {
    {"Save into a read-only profile file", 0, idBtnSaveProfile, nullptr, L"프로파일 파일에 저장할 수 없습니다", false},
    {"Delete from a read-only profile file", 0, idBtnDelProfile, nullptr, L"프로파일 파일에 저장할 수 없습니다", false},
    {"trace of an empty address", 1, idBtnIPtoHost, L"", L"추적할 IP 주소를 입력하십시오.", false},
    {"trace of a name that does not resolve", 1, idBtnIPtoHost, L"no-such-host.invalid", L"주소를 찾을 수 없습니다",
     true},
};

class PressedOnce : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        INITCOMMONCONTROLSEX controls{static_cast<DWORD>(sizeof(controls)), ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
        ::InitCommonControlsEx(&controls);
    }

    void SetUp() override { ASSERT_TRUE(window_driver::WriteConnection(kConnectionKey, L"Tarnelo Press LAN")); }

    void TearDown() override {
        form_.reset();
        window_driver::DiscardQuitMessages();
    }

    void Open() {
        {
            std::ofstream file(ProfilePath(), std::ios::binary);
            file << "[Home]\r\nUseDHCP=1\r\n[Office]\r\nUseDHCP=0\r\nIPAddress=10.1.2.3\r\n";
        }
        // Read-only: every write is refused (the run has no capability that would let it pass).
        ::SetFileAttributesW(ProfilePath().c_str(), FILE_ATTRIBUTE_READONLY);
        form_ = std::make_unique<TfrmIP>(::GetModuleHandleW(nullptr));
        form_->Show(SW_SHOWNORMAL);
        form_->FinishStartUp();
        ::SetForegroundWindow(form_->Handle());
        Settle();
    }

    HWND Control(int id) const { return window_driver::FindControl(form_->Handle(), id); }

    // Lets the window handle what waits for it, jobs included.
    void Settle() const { window_driver::Settle(*form_); }

    void PressButton(HWND button, Press press) const {
        switch (press) {
        case Press::Mouse:
            ::PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
            ::PostMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
            break;
        case Press::Space:
            ::SetFocus(button);
            ::PostMessageW(button, WM_KEYDOWN, VK_SPACE, 0x00390001);
            ::PostMessageW(button, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0390001));
            break;
        case Press::Enter: {
            ::SetFocus(button); // a focused push button holds the default look
            ::PostMessageW(button, WM_KEYDOWN, VK_RETURN, 0x001C0001);
            break;
        }
        case Press::BmClick:
            ::SendMessageW(button, BM_CLICK, 0, 0);
            break;
        }
        Settle();
    }

    const scratch::RegistryTree connections_{kClassKey};
    const scratch::Path profiles_{ProfilePath()};
    std::unique_ptr<TfrmIP> form_;
};

TEST_F(PressedOnce, AFailingHandlerShowsOneBoxWhateverThePress) {
    const bool loopbackOnly = loopback::LoopbackOnly();
    for (const Failure& failure : kFailures) {
        if (failure.network && !loopbackOnly) {
            continue;
        }
        for (const Press press : {Press::Mouse, Press::Space, Press::Enter, Press::BmClick}) {
            SCOPED_TRACE(testing::Message() << failure.name << ", " << Name(press));
            Open();
            TabCtrl_SetCurFocus(Control(idPcIP), failure.page);
            if (failure.page == 0) {
                ::SendMessageW(Control(idCbProfile), CB_SETCURSEL, 1, 0);
            } else {
                ::SetWindowTextW(Control(idTxtIP), failure.address);
            }
            {
                const MessageBoxes boxes;
                PressButton(Control(failure.button), press);
                ASSERT_EQ(MessageBoxes::Seen().size(), 1U);
                EXPECT_NE(MessageBoxes::Seen()[0].text.find(failure.shown), std::wstring::npos)
                    << MessageBoxes::Seen()[0].text;
            }
            // Still answering, and still taking clicks.
            DWORD_PTR answer = 0;
            EXPECT_NE(::SendMessageTimeoutW(form_->Handle(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 200, &answer), 0);
            ::SetWindowTextW(Control(idTxtIPAddress), L"x");
            ::SendMessageW(Control(idChkAuto), BM_CLICK, 0, 0);
            EXPECT_EQ(window_driver::Text(Control(idTxtIPAddress)), L"");
            form_.reset();
            window_driver::DiscardQuitMessages();
        }
    }
}

// A failed netsh is an outcome, shown once; the press runs both commands once, never twice.
TEST_F(PressedOnce, ApplyRunsOnceWhateverThePress) {
    for (const Press press : {Press::Mouse, Press::Space, Press::Enter, Press::BmClick}) {
        SCOPED_TRACE(Name(press));
        Open();
        ::SendMessageW(Control(idChkAuto), BM_SETCHECK, BST_CHECKED, 0); // DHCP: values Apply takes
        standin::Environment netsh;
        netsh.Set(L"TARNELO_STANDIN_EXIT", L"2");
        {
            const MessageBoxes boxes;
            PressButton(Control(idBtnApplyProfile), press);
            EXPECT_EQ(MessageBoxes::Seen().size(), 1U);
        }
        EXPECT_EQ(netsh.Records().size(), 2U);
        form_.reset();
        window_driver::DiscardQuitMessages();
    }
}

} // namespace
} // namespace tarnelo
