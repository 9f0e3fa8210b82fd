// The system's side of the notification-area icon: its menu made from the model, the Run key's value, and one
// running copy per user.
#include "ipconfig/TrayMenu.h"
#include "platform/win32/Handles.h"
#include "platform/win32/MenuBuilder.h"
#include "platform/win32/RunAtStartup.h"
#include "platform/win32/SingleInstance.h"
#include "platform/win32/Utf16.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace tarnelo {
namespace {

// The system's menu read back into the model's terms.
std::vector<MenuItem> ReadMenu(HMENU menu) {
    std::vector<MenuItem> items;
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = L"";
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = static_cast<UINT>(std::size(text));
        EXPECT_TRUE(::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info));
        MenuItem item;
        if ((info.fType & MFT_SEPARATOR) != 0) {
            item.kind = MenuItem::Kind::Separator;
        } else if (info.hSubMenu != nullptr) {
            item.kind = MenuItem::Kind::Submenu;
            item.text = win32::Narrow(text);
            item.items = ReadMenu(info.hSubMenu);
        } else {
            item.text = win32::Narrow(text);
            item.command = info.wID;
            item.checked = (info.fState & MFS_CHECKED) != 0;
        }
        item.enabled = item.kind == MenuItem::Kind::Separator || (info.fState & MFS_DISABLED) == 0;
        items.push_back(std::move(item));
    }
    return items;
}

TEST(MenuBuilderTest, TheSystemsMenuHoldsWhatTheModelSays) {
    std::vector<std::string> profiles;
    for (int i = 0; i < 45; ++i) {
        profiles.push_back("프로파일 " + std::to_string(i));
    }
    const std::vector<MenuItem> model =
        BuildTrayMenu({profiles, {"프로파일 3"}, "프로파일 30", {"이더넷", "Wi-Fi"}, "Wi-Fi", true});
    const std::vector<MenuItem> empty = BuildTrayMenu({{}, {}, std::nullopt, {}, std::nullopt, false});

    for (const auto* items : {&model, &empty}) {
        const win32::unique_hmenu menu = win32::BuildPopupMenu(*items);
        ASSERT_TRUE(menu);
        EXPECT_EQ(ReadMenu(menu.get()), *items);
    }
}

class StartupEntryTest : public ::testing::Test {
protected:
    void SetUp() override { Remove(); }
    void TearDown() override { Remove(); }
    static void Remove() {
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", L"IP Tarnelo");
    }
    static void Store(const std::wstring& text, DWORD type = REG_SZ) {
        ::RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", L"IP Tarnelo", type,
                          text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    static std::wstring Stored() {
        wchar_t text[1024] = L"";
        DWORD size = sizeof(text);
        if (::RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", L"IP Tarnelo",
                           RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS) {
            return L"(none)";
        }
        return text;
    }

    const std::wstring exe_ = L"C:\\Program Files\\IP Tarnelo\\IPTarnelo.exe";
};

TEST_F(StartupEntryTest, WritesTheTrayCommandAndRemovesItAgain) {
    using win32::StartupEntry;
    EXPECT_EQ(win32::ReadStartupEntry(exe_), StartupEntry::None);

    win32::SetStartupEntry(true, exe_);
    EXPECT_EQ(Stored(), L"\"C:\\Program Files\\IP Tarnelo\\IPTarnelo.exe\" /tray");
    EXPECT_EQ(win32::ReadStartupEntry(exe_), StartupEntry::ThisProgram);
    EXPECT_EQ(win32::ReadStartupEntry(L"c:\\program files\\ip tarnelo\\IPTARNELO.EXE"), StartupEntry::ThisProgram);
    EXPECT_EQ(win32::ReadStartupEntry(L"D:\\Tools\\IPTarnelo.exe"), StartupEntry::Other) << "another copy";

    win32::SetStartupEntry(false, exe_);
    EXPECT_EQ(Stored(), L"(none)");
    EXPECT_EQ(win32::ReadStartupEntry(exe_), StartupEntry::None);
    EXPECT_NO_THROW(win32::SetStartupEntry(false, exe_)) << "removing what is not there";
}

TEST_F(StartupEntryTest, ReadsWhatOthersWroteThere) {
    using win32::StartupEntry;
    const struct {
        const wchar_t* text;
        DWORD type;
        StartupEntry expected;
    } cases[] = {
        {L"C:\\Tools\\IPTarnelo.exe /tray", REG_SZ, StartupEntry::ThisProgram},
        {L"\"C:\\Tools\\IPTarnelo.exe\"", REG_SZ, StartupEntry::ThisProgram},
        {L"\"C:\\Tools\\IPTarnelo.exe.bak\" /tray", REG_SZ, StartupEntry::Other},
        {L"C:\\Tools\\IPTarnelo", REG_SZ, StartupEntry::Other},
        {L"", REG_SZ, StartupEntry::Other},
        {L"\x1234", REG_BINARY, StartupEntry::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(win32::Narrow(c.text));
        Store(c.text, c.type);
        EXPECT_EQ(win32::ReadStartupEntry(L"C:\\Tools\\IPTarnelo.exe"), c.expected);
    }
    // Switching it on puts this program's command in place of whatever was there.
    win32::SetStartupEntry(true, L"C:\\Tools\\IPTarnelo.exe");
    EXPECT_EQ(Stored(), L"\"C:\\Tools\\IPTarnelo.exe\" /tray");
}

TEST(SingleInstanceTest, TheSecondCopyFindsTheNameTakenUntilTheFirstGoes) {
    const std::wstring name = win32::InstanceMutexName();
    EXPECT_TRUE(name.starts_with(L"Local\\IPTarnelo-S-1-")) << win32::Narrow(name);

    const std::wstring own = name + L"-test-" + std::to_wstring(::GetCurrentProcessId());
    {
        const win32::SingleInstance first(own);
        EXPECT_FALSE(first.AnotherRuns());
        const win32::SingleInstance second(own);
        EXPECT_TRUE(second.AnotherRuns());
    }
    const win32::SingleInstance later(own);
    EXPECT_FALSE(later.AnotherRuns());
}

bool g_shown = false;

LRESULT CALLBACK RunningCopyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == win32::ShowWindowMessage()) {
        g_shown = true;
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

TEST(SingleInstanceTest, TheRunningWindowIsAskedToShowItself) {
    constexpr wchar_t kClass[] = L"TarneloRunningCopyTest";
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &RunningCopyProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClass;
    ASSERT_NE(::RegisterClassW(&windowClass), 0);
    {
        // Hidden, as the copy started with /tray is.
        const win32::unique_hwnd window(::CreateWindowExW(0, kClass, L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                                          nullptr, windowClass.hInstance, nullptr));
        ASSERT_TRUE(window);
        win32::AcceptShowWindowMessage(window.get());
        g_shown = false;

        EXPECT_TRUE(win32::ShowRunningCopy(kClass, 0));
        MSG msg{};
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::DispatchMessageW(&msg);
        }
        EXPECT_TRUE(g_shown);
    }
    ::UnregisterClassW(kClass, ::GetModuleHandleW(nullptr));

    EXPECT_FALSE(win32::ShowRunningCopy(kClass, 100)) << "no window runs";
}

} // namespace
} // namespace tarnelo
