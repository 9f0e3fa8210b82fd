// No DLL beside the program is ever loaded. Copies of a marker DLL, named as the system libraries that are not
// KnownDLLs, are planted beside a copy of the program; Wine is told to prefer such DLLs from disk (the override
// native,builtin for each), and then searches for them as Windows does: the program's folder first. The
// program must not load one, whether it opens its window, runs /apply or starts as an elevated copy. A program
// that loads a library by its bare name (the stand-in, told to) shows that a load would be seen.

#include "ipconfig/ApplyMessages.h"
#include "platform/Elevation.h"
#include "platform/win32/Elevation.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Utf16.h"
#include "win32/ScratchData.h"
#include "win32/WindowDriver.h"

#include "StandIn.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tarnelo {
namespace {

constexpr wchar_t kClassKey[] = LR"(SYSTEM\CurrentControlSet\Control\Network\{D11A5EA0-7C2B-4E8D-9F3A-6B1C0D2E3F40})";
constexpr wchar_t kConnectionKey[] =
    LR"(SYSTEM\CurrentControlSet\Control\Network\{D11A5EA0-7C2B-4E8D-9F3A-6B1C0D2E3F40}\{0D11A5EA-0000-4000-8000-000000000004}\Connection)";
constexpr wchar_t kConnectionName[] = L"Planted LAN";
constexpr wchar_t kAppDefaults[] = LR"(Software\Wine\AppDefaults\)";

// The system libraries the program uses that are not KnownDLLs, so that the loader would look for them beside it.
constexpr const char* kNotKnown[] = {"uxtheme.dll", "msimg32.dll", "iphlpapi.dll", "netapi32.dll"};
// Those planted. Not uxtheme: Wine's own user32 loads it by its bare name while it starts, before any code of the
// program runs (Windows' user32 does not), so a planted uxtheme.dll is loaded under Wine whatever the program does;
// the import table's test covers it.
constexpr const wchar_t* kPlanted[] = {L"msimg32", L"iphlpapi", L"netapi32"};

class DllSearch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window_driver::WriteConnection(kConnectionKey, kConnectionName));
        std::filesystem::create_directories(folder_.Get());
        std::filesystem::copy_file(standin::TestDir() + L"IPTarnelo.exe", Program());
        std::filesystem::copy_file(standin::TestDir() + L"exitwith.exe", folder_.Get() / L"control.exe");
        for (const wchar_t* name : kPlanted) {
            std::filesystem::copy_file(standin::TestDir() + L"marker.dll",
                                       folder_.Get() / (std::wstring(name) + L".dll"));
        }
        // Wine takes overrides for a program started from a Windows process from the registry, not from the
        // environment (WINEDLLOVERRIDES reaches only what the wine command starts).
        for (const wchar_t* program : {L"IPTarnelo.exe", L"control.exe"}) {
            win32::unique_hkey key;
            ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER,
                                        (kAppDefaults + std::wstring(program) + L"\\DllOverrides").c_str(), 0, nullptr,
                                        0, KEY_WRITE, nullptr, key.put(), nullptr),
                      ERROR_SUCCESS);
            for (const wchar_t* name : kPlanted) {
                constexpr wchar_t order[] = L"native,builtin";
                ::RegSetValueExW(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(order), sizeof order);
            }
        }
        ::SetEnvironmentVariableW(L"TARNELO_MARKER_LOG", log_.Get().c_str());
        std::ofstream(folder_.Get() / L"IPTarnelo.ini", std::ios::binary) << "[Home]\r\nUseDHCP=1\r\n";
    }

    void TearDown() override {
        for (const wchar_t* program : {L"IPTarnelo.exe", L"control.exe"}) {
            ::RegDeleteTreeW(HKEY_CURRENT_USER, (kAppDefaults + std::wstring(program)).c_str());
        }
        ::SetEnvironmentVariableW(L"TARNELO_MARKER_LOG", nullptr);
    }

    std::filesystem::path Program() const { return folder_.Get() / L"IPTarnelo.exe"; }

    // The planted DLLs that some program loaded.
    std::wstring Loaded() const {
        std::ifstream file(log_.Get(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
    }

    // Starts the program from the planted folder, as current directory too; answers the process.
    win32::unique_handle Start(const std::filesystem::path& program, const std::wstring& arguments) const {
        std::wstring commandLine = L"\"" + program.wstring() + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              folder_.Get().c_str(), &startup, &info)) {
            ADD_FAILURE() << "cannot start " << program.string() << ": " << ::GetLastError();
            return {};
        }
        const win32::unique_handle thread(info.hThread);
        return win32::unique_handle(info.hProcess);
    }

    static void Finish(const win32::unique_handle& process) {
        if (::WaitForSingleObject(process.get(), 30000) != WAIT_OBJECT_0) {
            ::TerminateProcess(process.get(), 1);
            ADD_FAILURE() << "the program did not end";
        }
    }

    const scratch::RegistryTree connections_{kClassKey};
    const scratch::Path folder_{std::filesystem::path(scratch::TempFileName(L"dll")).wstring() + L".d"};
    const scratch::Path log_{scratch::TempFileName(L"mrk")};
};

// The loader resolves an import before the program's first statement: none of these may be there.
TEST_F(DllSearch, NoLibraryThatIsNotAKnownDllIsInTheImportTable) {
    for (const std::filesystem::path& program :
         {Program(), std::filesystem::path(standin::TestDir() + L"ZelGallery.exe")}) {
        SCOPED_TRACE(program.string());
        const win32::unique_hmodule image(::LoadLibraryExW(program.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES));
        ASSERT_TRUE(image);
        const auto* base = reinterpret_cast<const unsigned char*>(image.get());
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        std::vector<std::string> imported;
        for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
             entry->Name != 0; ++entry) {
            std::string name = reinterpret_cast<const char*>(base + entry->Name);
            for (char& c : name) {
                c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            }
            imported.push_back(name);
        }
        EXPECT_NE(std::find(imported.begin(), imported.end(), "kernel32.dll"), imported.end()) << "the table was read";
        for (const char* name : kNotKnown) {
            EXPECT_EQ(std::find(imported.begin(), imported.end(), name), imported.end()) << name;
        }
    }
}

TEST_F(DllSearch, TheControlSeesABareNameLoadFromTheProgramsFolder) {
    standin::Environment standIn;
    standIn.Set(L"TARNELO_STANDIN_LOAD", L"netapi32.dll");
    const win32::unique_handle process = Start(folder_.Get() / L"control.exe", L"0");
    ASSERT_TRUE(process);
    Finish(process);
    EXPECT_NE(Loaded().find(L"netapi32.dll"), std::wstring::npos) << "the marker would be seen";
}

TEST_F(DllSearch, TheWindowLoadsNoneOfThem) {
    // Wine's own uxtheme, which its user32 loads into every window, resolves its delayed import of msimg32 without
    // the search the program restricted (Windows resolves it within it): under Wine that load is not the program's.
    std::filesystem::remove(folder_.Get() / L"msimg32.dll");
    const win32::unique_handle process = Start(Program(), std::wstring());
    ASSERT_TRUE(process);
    // The window shows and paints its buttons (themed, with gradients) before it is closed.
    const HWND window = window_driver::WaitForVisibleWindow(::GetProcessId(process.get()));
    ASSERT_NE(window, nullptr) << "the window showed";
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ::Sleep(500);
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    Finish(process);
    EXPECT_EQ(Loaded(), L"");
}

TEST_F(DllSearch, ApplyFromAShortcutLoadsNoneOfThem) {
    standin::Environment netsh;
    const win32::unique_handle process =
        Start(Program(), std::wstring(L"/apply Home /connection \"") + kConnectionName + L"\" /quiet");
    ASSERT_TRUE(process);
    Finish(process);
    DWORD code = 1;
    ::GetExitCodeProcess(process.get(), &code);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(netsh.Records().size(), 2u) << "it did apply";
    EXPECT_EQ(Loaded(), L"");
}

TEST_F(DllSearch, TheElevatedCopyLoadsNoneOfThem) {
    standin::Environment netsh;
    win32::Elevation elevation(nullptr, Program().wstring());

    const ElevatedRun run = elevation.RunElevated(EncodeRequest({win32::Narrow(kConnectionName), Profile{}}));

    ASSERT_EQ(run.kind, ElevatedRun::Kind::Answered) << run.problem;
    EXPECT_EQ(netsh.Records().size(), 2u) << "the copy did apply";
    EXPECT_EQ(Loaded(), L"");
}

} // namespace
} // namespace tarnelo
