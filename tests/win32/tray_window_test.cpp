// The notification-area icon of the real window: added, removed and added again when the taskbar comes back; its
// menu's commands (sent as the menu sends them) applying as the Apply button does, recording what was used, and
// carrying profiles out and in; and the program itself started twice, and with /tray.

#include "app/frame/TfrmIP.h"
#include "app/shared/ControlIds.h"
#include "app/tray/TrayIcon.h"
#include "ipconfig/ConnectionNames.h"
#include "ipconfig/ProfileStore.h"
#include "ipconfig/ProfileTransfer.h"
#include "ipconfig/ProgramSettings.h"
#include "ipconfig/TrayMenu.h"
#include "platform/win32/PrivateProfile.h"
#include "platform/win32/Registry.h"
#include "platform/win32/Utf16.h"
#include "win32/ScratchData.h"
#include "win32/WindowDriver.h"
#include "win32/WindowFixture.h"

#include "StandIn.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarnelo::window_test {
namespace {

std::filesystem::path SettingsPath() {
    return std::filesystem::path(
        win32::Widen(SettingsPathFor(win32::Narrow(ProfilePath().replace_extension(L".exe").wstring()))));
}

// Whether the notification area holds the icon of this window: only an icon it holds can be changed.
bool IconShown(HWND trayWindow) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = trayWindow;
    data.uID = 1;
    return ::Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

// The file boxes' answers.
class ChosenFiles final : public IFileChooser {
public:
    std::optional<std::string> open;
    std::optional<std::string> save;
    std::optional<std::string> ChooseFileToOpen() override { return open; }
    std::optional<std::string> ChooseFileToSave(const std::string&) override { return save; }
};

class TrayWindowTest : public WindowTest {
protected:
    // The menu's item, chosen: what the menu sends its window.
    std::vector<std::wstring> Choose(TrayCommand command) {
        const MessageBoxes boxes;
        ::SendMessageW(form_->Tray()->Handle(), WM_COMMAND, TrayCommandId(command), 0);
        window_driver::Settle(*form_);
        std::vector<std::wstring> texts;
        for (const auto& box : MessageBoxes::Seen()) {
            texts.push_back(box.text);
        }
        return texts;
    }

    void OpenWithIcon() {
        Open();
        window_driver::Settle(*form_);
        ASSERT_NE(form_->Tray(), nullptr);
    }

    static std::size_t IndexOf(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
    }

    std::vector<std::string> NetshLines() const {
        std::vector<std::string> lines;
        for (const standin::Record& record : netsh_.Records()) {
            lines.push_back(record.commandLine);
        }
        return lines;
    }

    std::optional<ProgramSettings> Settings() const {
        win32::PrivateProfile file;
        return SettingsStore(file, win32::Narrow(SettingsPath().wstring())).Read();
    }

    const scratch::Path settings_{SettingsPath()};
    standin::Environment netsh_;
};

TEST_F(TrayWindowTest, TheIconComesWithTheWindowGoesWithItAndComesBackWithTheTaskbar) {
    OpenWithIcon();
    const HWND tray = form_->Tray()->Handle();
    ASSERT_TRUE(IconShown(tray)) << "the notification area holds the icon";

    // Explorer restarted: its new taskbar knows no icon until the program adds it again.
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = tray;
    data.uID = 1;
    ASSERT_TRUE(::Shell_NotifyIconW(NIM_DELETE, &data));
    ASSERT_FALSE(IconShown(tray));
    ::SendMessageW(tray, ::RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_TRUE(IconShown(tray));
    EXPECT_TRUE(form_->Tray()->Shown());

    Close();
    EXPECT_FALSE(IconShown(tray)) << "the icon goes with the window";
}

// The menu's profile runs exactly the lines that the Apply button runs for the same profile, on the connection
// used last, and both record what they used in the settings file, never in the profile file.
TEST_F(TrayWindowTest, AProfileFromTheMenuAppliesAsTheButtonDoesAndIsRecorded) {
    WriteProfiles(kThreeProfiles);
    OpenWithIcon();
    const std::vector<std::string> connections = ReadConnectionNames(win32::Registry());
    const std::string connection = win32::Narrow(kConnectionName);
    EXPECT_TRUE(Choose({TrayCommand::Kind::PickConnection, IndexOf(connections, connection)}).empty());
    ASSERT_EQ(Settings(), (ProgramSettings{connection, {}}));

    EXPECT_TRUE(Choose({TrayCommand::Kind::ApplyProfile, 1}).empty()) << "success shows a balloon, no box";
    const std::vector<std::string> fromMenu = NetshLines();
    ASSERT_EQ(fromMenu.size(), 3U);
    EXPECT_EQ(Settings(), (ProgramSettings{connection, {"Office"}}));

    standin::Environment button;
    ::SendMessageW(Control(idCbDevice), CB_SETCURSEL,
                   ::SendMessageW(Control(idCbDevice), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>(kConnectionName)),
                   0);
    UserSelectsProfile(1);
    Click(idBtnApplyProfile);
    std::vector<std::string> fromButton;
    for (const standin::Record& record : button.Records()) {
        fromButton.push_back(record.commandLine);
    }
    EXPECT_EQ(fromButton, fromMenu);

    UserSelectsProfile(0);
    Click(idBtnApplyProfile);
    EXPECT_EQ(Settings(), (ProgramSettings{connection, {"Home", "Office"}}));

    // The settings file is no profile: the list read again holds the profile file's three.
    Close();
    Open();
    EXPECT_EQ(ListItems(Control(idCbProfile)), (std::vector<std::wstring>{L"Home", L"Office", L"Lab"}));
}

TEST_F(TrayWindowTest, AFailureFromTheMenuIsShownInABoxAndNothingIsRecorded) {
    WriteProfiles(kThreeProfiles);
    OpenWithIcon();
    const std::vector<std::string> connections = ReadConnectionNames(win32::Registry());
    Choose({TrayCommand::Kind::PickConnection, IndexOf(connections, win32::Narrow(kConnectionName))});
    netsh_.Set(L"TARNELO_STANDIN_EXIT", L"2");

    const std::vector<std::wstring> boxes = Choose({TrayCommand::Kind::ApplyProfile, 0});

    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_TRUE(boxes[0].starts_with(L"프로파일을 적용하지 못했습니다.")) << win32::Narrow(boxes[0]);
    EXPECT_EQ(Settings()->recentProfiles, std::vector<std::string>{});
}

// Exported through the menu, then imported into an empty profile file: the same profiles with the same values, in
// the page's list at once.
TEST_F(TrayWindowTest, ExportThenImportIntoAnEmptyProfileFileGivesBackTheSameProfiles) {
    WriteProfiles(kThreeProfiles);
    win32::PrivateProfile file;
    const std::string path = win32::Narrow(ProfilePath().wstring());
    std::vector<Profile> before;
    for (const char* name : {"Home", "Office", "Lab"}) {
        before.push_back(ProfileStore(file, path).LoadProfile(name));
    }
    const scratch::Path exported{scratch::TempFileName(L"exp")};
    ChosenFiles chosen;
    chosen.save = win32::Narrow(exported.Get().wstring());
    chosen.open = chosen.save;
    OpenWithIcon();
    form_->UseFileChooser(&chosen);

    EXPECT_EQ(Choose({TrayCommand::Kind::Export}),
              std::vector<std::wstring>{L"프로파일 3개를 내보냈습니다.\n" + exported.Get().wstring()});
    std::filesystem::remove(ProfilePath());
    Close();
    Open();
    window_driver::Settle(*form_);
    form_->UseFileChooser(&chosen);
    ASSERT_TRUE(ListItems(Control(idCbProfile)).empty());

    const std::vector<std::wstring> boxes = Choose({TrayCommand::Kind::Import});

    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0],
              win32::Widen(ImportSummary({{{"Home", before[0]}, {"Office", before[1]}, {"Lab", before[2]}}, {}, {}})));
    EXPECT_EQ(ListItems(Control(idCbProfile)), (std::vector<std::wstring>{L"Home", L"Office", L"Lab"}));
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(ProfileStore(file, path).LoadProfile(std::vector<std::string>{"Home", "Office", "Lab"}[i]),
                  before[i]);
    }
    chosen.open.reset();
    EXPECT_TRUE(Choose({TrayCommand::Kind::Import}).empty()) << "cancelled: nothing happens";
}

// Not a check: opens the menu as a right click on the icon does, and leaves it open for its picture in the README
// (scripts/lib/tray-menu-picture takes it, then ends the run).
TEST_F(TrayWindowTest, DISABLED_OpenTheMenuForItsPicture) {
    // Hangul names: in UTF-16 with its byte-order mark, which the program reads (UTF-8 it refuses).
    const std::wstring names =
        win32::Widen("[사무실 고정]\r\nUseDHCP=0\r\nIPAddress=192.0.2.10\r\nSubnetMask=255.255.255.0\r\n"
                     "[집 (DHCP)]\r\nUseDHCP=1\r\n[회의실]\r\nUseDHCP=1\r\n[실험실 고정]\r\nUseDHCP=0\r\n"
                     "[본사 3층]\r\nUseDHCP=1\r\n[지점 R&D]\r\nUseDHCP=1\r\n");
    WriteProfiles(std::string("\xFF\xFE", 2) +
                  std::string(reinterpret_cast<const char*>(names.data()), names.size() * sizeof(wchar_t)));
    {
        win32::PrivateProfile file;
        SettingsStore store(file, win32::Narrow(SettingsPath().wstring()));
        ASSERT_TRUE(store.Read());
        ASSERT_TRUE(store.Write({win32::Narrow(kConnectionName), {"집 (DHCP)", "사무실 고정"}}));
    }
    OpenWithIcon();
    RECT screen{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
    ::PostMessageW(form_->Tray()->Handle(), WM_APP + 1, MAKEWPARAM(screen.right - 40, screen.bottom - 8),
                   MAKELPARAM(WM_CONTEXTMENU, 1));
    window_driver::Settle(*form_);
}

// The program itself, started beside the tests; ended if a test left it running.
class Program {
public:
    explicit Program(const std::wstring& arguments = L"") {
        const std::wstring program = standin::TestDir() + L"IPTarnelo.exe";
        std::wstring commandLine = L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        if (::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &info)) {
            process_.reset(info.hProcess);
            win32::unique_handle thread(info.hThread);
            pid_ = info.dwProcessId;
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() {
        if (process_ && ::WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(process_.get(), 1);
            ::WaitForSingleObject(process_.get(), 5000);
        }
    }

    // The process's window of the class, once it has one.
    HWND Window(const wchar_t* windowClass, DWORD timeout = 10000) const {
        for (const ULONGLONG deadline = ::GetTickCount64() + timeout; ::GetTickCount64() < deadline; ::Sleep(50)) {
            for (HWND window = ::FindWindowExW(nullptr, nullptr, windowClass, nullptr); window != nullptr;
                 window = ::FindWindowExW(nullptr, window, windowClass, nullptr)) {
                DWORD pid = 0;
                ::GetWindowThreadProcessId(window, &pid);
                if (pid == pid_) {
                    return window;
                }
            }
        }
        return nullptr;
    }

    // The exit code once it ended within the time.
    std::optional<DWORD> Ended(DWORD timeout) const {
        DWORD code = 0;
        if (!process_ || ::WaitForSingleObject(process_.get(), timeout) != WAIT_OBJECT_0 ||
            !::GetExitCodeProcess(process_.get(), &code)) {
            return std::nullopt;
        }
        return code;
    }

private:
    win32::unique_handle process_;
    DWORD pid_ = 0;
};

// Waits until the window is shown as asked (another process shows it).
bool BecomesVisible(HWND window, bool visible) {
    for (const ULONGLONG deadline = ::GetTickCount64() + 10000; ::GetTickCount64() < deadline; ::Sleep(50)) {
        if ((::IsWindowVisible(window) != FALSE) == visible && ::IsIconic(window) == FALSE) {
            return true;
        }
    }
    return false;
}

TEST(TrayProgramTest, ASecondStartShowsTheRunningWindowAndEnds) {
    const Program first;
    const HWND window = first.Window(L"TfrmIP");
    ASSERT_NE(window, nullptr);
    ::ShowWindow(window, SW_MINIMIZE);

    const Program second;
    EXPECT_EQ(second.Ended(15000), 0U);
    EXPECT_TRUE(BecomesVisible(window, true)) << "restored";

    // A shortcut's /apply runs on its own whatever runs: here it finds no such profile.
    const Program shortcut(L"/apply \"없는 프로파일\" /connection \"없는 연결\" /quiet");
    EXPECT_EQ(shortcut.Ended(15000), 2U);

    ::PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(first.Ended(15000), 0U) << "closing the window ends the program";
}

TEST(TrayProgramTest, TrayStartsWithTheIconOnlyAndEndsFromItsMenu) {
    const Program tray(L"/tray");
    const HWND icon = tray.Window(TrayIcon::kWindowClass);
    const HWND window = tray.Window(L"TfrmIP");
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(window, nullptr);
    // The window comes before the icon: Wine makes its notification area's window for the first icon it gets.
    bool shown = IconShown(icon);
    for (const ULONGLONG deadline = ::GetTickCount64() + 10000; !shown && ::GetTickCount64() < deadline; ::Sleep(50)) {
        shown = IconShown(icon);
    }
    EXPECT_TRUE(shown);
    EXPECT_FALSE(::IsWindowVisible(window));

    const Program again(L"/tray");
    EXPECT_EQ(again.Ended(15000), 0U);
    EXPECT_FALSE(::IsWindowVisible(window)) << "a second /tray shows nothing";

    ::PostMessageW(icon, WM_COMMAND, TrayCommandId({TrayCommand::Kind::Open}), 0);
    EXPECT_TRUE(BecomesVisible(window, true));
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(BecomesVisible(window, false)) << "closing hides the window";
    EXPECT_FALSE(tray.Ended(500)) << "and the program goes on";

    ::PostMessageW(icon, WM_COMMAND, TrayCommandId({TrayCommand::Kind::Exit}), 0);
    EXPECT_EQ(tray.Ended(15000), 0U);
}

} // namespace
} // namespace tarnelo::window_test
