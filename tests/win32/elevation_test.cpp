// Applying without administrator rights and from a shortcut, end to end: the real window and the real program
// (IPTarnelo.exe, which the runas verb starts as its elevated copy; Wine asks nobody), the stand-in netsh.exe in
// the system folder, and a connection from the registry.

#include "app/frame/TfrmIP.h"
#include "app/shared/ControlIds.h"
#include "ipconfig/ApplyRequest.h"
#include "ipconfig/ProfileApplication.h"
#include "ipconfig/ProfileFields.h"
#include "platform/Elevation.h"
#include "platform/win32/Elevation.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Utf16.h"
#include "win32/ScratchData.h"
#include "win32/WindowDriver.h"

#include "StandIn.h"
#include "tests/ApplyCases.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace tarnelo {
namespace {

constexpr wchar_t kClassKey[] = LR"(SYSTEM\CurrentControlSet\Control\Network\{B7A1E0C4-5D2E-4C71-9A0B-3E1D5A7E1E1E})";
constexpr wchar_t kConnectionKey[] =
    LR"(SYSTEM\CurrentControlSet\Control\Network\{B7A1E0C4-5D2E-4C71-9A0B-3E1D5A7E1E1E}\{0B7A1E0C-0000-4000-8000-000000000003}\Connection)";
constexpr wchar_t kConnectionName[] = L"로컬 영역 연결 7";
const std::string kName = win32::Narrow(kConnectionName);

// The program, of which the build leaves a copy beside the tests.
std::wstring ProgramPath() {
    return standin::TestDir() + L"IPTarnelo.exe";
}

// Rights as the test wants them; the elevated copy is the real program.
class TestRights final : public IElevation {
public:
    enum class Mode { Elevated, NotElevated, PromptRefused };
    explicit TestRights(Mode mode) : mode_(mode) {}

    bool Elevated() const override { return mode_ == Mode::Elevated; }
    ElevatedRun RunElevated(const std::string& job) override {
        ++runs;
        if (mode_ == Mode::PromptRefused) {
            return {ElevatedRun::Kind::Cancelled, {}, {}};
        }
        return real_.RunElevated(job);
    }

    int runs = 0;

private:
    Mode mode_;
    win32::Elevation real_{nullptr, ProgramPath()};
};

std::vector<std::string> LinesOf(const standin::Environment& netsh) {
    std::vector<std::string> lines;
    for (const standin::Record& record : netsh.Records()) {
        lines.push_back(record.commandLine);
    }
    return lines;
}

class ElevationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        INITCOMMONCONTROLSEX controls{static_cast<DWORD>(sizeof(controls)), ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
        ::InitCommonControlsEx(&controls);
    }

    void SetUp() override { ASSERT_TRUE(window_driver::WriteConnection(kConnectionKey, kConnectionName)); }

    void OpenWindow() {
        form_ = std::make_unique<TfrmIP>(::GetModuleHandleW(nullptr));
        form_->Show(SW_SHOWNORMAL);
        form_->FinishStartUp();
        const HWND devices = Control(idCbDevice);
        const auto index = ::SendMessageW(devices, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(kConnectionName));
        ASSERT_NE(index, CB_ERR);
        ::SendMessageW(devices, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }

    void TearDown() override {
        form_.reset();
        window_driver::DiscardQuitMessages();
    }

    HWND Control(int id) const { return window_driver::FindControl(form_->Handle(), id); }

    void Show(const Profile& values) const {
        ::SendMessageW(Control(idChkAuto), BM_SETCHECK, values.UseDHCP ? BST_CHECKED : BST_UNCHECKED, 0);
        ::SetWindowTextW(Control(idTxtIPAddress), win32::Widen(values.IPAddress).c_str());
        ::SetWindowTextW(Control(idTxtSubnetMask), win32::Widen(values.SubnetMask).c_str());
        ::SetWindowTextW(Control(idTxtGateWay), win32::Widen(values.Gateway).c_str());
        ::SetWindowTextW(Control(idTxtPrimaryDNS), win32::Widen(values.PrimaryDNS).c_str());
        ::SetWindowTextW(Control(idTxtSecondaryDNS), win32::Widen(values.SecondaryDNS).c_str());
    }

    // Presses Apply with the given rights; answers the texts of the boxes it showed.
    std::vector<std::wstring> PressApply(IElevation& rights) const {
        form_->UseElevation(&rights);
        const window_driver::MessageBoxes boxes;
        ::SendMessageW(Control(idBtnApplyProfile), BM_CLICK, 0, 0);
        window_driver::Settle(*form_);
        form_->UseElevation(nullptr);
        std::vector<std::wstring> texts;
        for (const auto& box : window_driver::MessageBoxes::Seen()) {
            texts.push_back(box.text);
        }
        return texts;
    }

    const scratch::RegistryTree connections_{kClassKey};
    std::unique_ptr<TfrmIP> form_;
};

const Profile kStatic{false, "192.168.10.20", "255.255.255.0", "192.168.10.1", "168.126.63.1", "168.126.63.2"};
const Profile kDhcp{true, "", "", "", "", ""};

TEST_F(ElevationTest, WithoutRightsApplyRecordsExactlyTheLinesOfADirectApply) {
    OpenWindow();
    for (const Profile& values : {kStatic, kDhcp}) {
        SCOPED_TRACE(values.UseDHCP ? "DHCP" : "static");
        Show(values);
        standin::Environment direct;
        TestRights elevated(TestRights::Mode::Elevated);
        EXPECT_TRUE(PressApply(elevated).empty());
        const std::vector<standin::Record> directRecords = direct.Records();

        standin::Environment copy;
        TestRights notElevated(TestRights::Mode::NotElevated);
        const std::vector<std::wstring> boxes = PressApply(notElevated);

        EXPECT_TRUE(boxes.empty()) << win32::Narrow(boxes.empty() ? L"" : boxes[0]);
        EXPECT_EQ(notElevated.runs, 1);
        ASSERT_EQ(directRecords.size(), values.UseDHCP ? 2u : 3u);
        EXPECT_EQ(LinesOf(copy), LinesOf(direct));
        for (const standin::Record& record : copy.Records()) {
            EXPECT_EQ(record.show, static_cast<DWORD>(SW_HIDE));
            EXPECT_NE(record.pid, 0u);
        }
    }
}

// netsh's own words come back from the copy and show as a direct Apply shows them.
TEST_F(ElevationTest, WithoutRightsAFailedNetshShowsTheMessageOfADirectApply) {
    OpenWindow();
    Show(kStatic);
    std::vector<std::wstring> shown[2];
    for (const bool withRights : {true, false}) {
        standin::Environment run;
        run.Set(L"TARNELO_STANDIN_EXIT", L"1");
        run.Set(L"TARNELO_STANDIN_STDOUT", L"지정한 인터페이스를 찾을 수 없습니다.\r\n");
        TestRights rights(withRights ? TestRights::Mode::Elevated : TestRights::Mode::NotElevated);
        shown[withRights ? 0 : 1] = PressApply(rights);
        EXPECT_EQ(run.Records().size(), 3u);
    }
    EXPECT_EQ(shown[1], shown[0]);
    EXPECT_EQ(shown[0], std::vector<std::wstring>{win32::Widen(
                            "프로파일을 적용하지 못했습니다.\n\nDNS 서버: netsh가 실패했습니다(종료 코드 1).\n"
                            "    지정한 인터페이스를 찾을 수 없습니다.\n"
                            "보조 DNS 서버: netsh가 실패했습니다(종료 코드 1).\n"
                            "    지정한 인터페이스를 찾을 수 없습니다.\n"
                            "IP 주소: netsh가 실패했습니다(종료 코드 1).\n"
                            "    지정한 인터페이스를 찾을 수 없습니다.\n\n"
                            "값과 네트워크 연결을 확인한 뒤 다시 적용하십시오.")});
}

TEST_F(ElevationTest, ARefusedPromptRunsNothingAndSaysSo) {
    OpenWindow();
    Show(kStatic);
    standin::Environment netsh;
    TestRights refused(TestRights::Mode::PromptRefused);

    const std::vector<std::wstring> boxes = PressApply(refused);

    EXPECT_EQ(refused.runs, 1);
    EXPECT_TRUE(netsh.Records().empty());
    EXPECT_EQ(boxes,
              std::vector<std::wstring>{L"관리자 권한을 받지 못해서 아무것도 적용하지 않았습니다.\n\n다시 적용하고, "
                                        L"사용자 계정 컨트롤 창에서 [예]를 누르십시오."});
    EXPECT_EQ(window_driver::Text(Control(idTxtIPAddress)), L"192.168.10.20") << "the window is left as it was";
}

// The copy checks what it gets whoever sent it: a job that does not pass runs nothing and is answered with why.
TEST_F(ElevationTest, TheElevatedCopyRefusesHostileJobs) {
    const auto withField = [](std::string Profile::*field, std::string text) {
        ApplyRequest request{kName, kStatic};
        request.values.*field = std::move(text);
        return EncodeRequest(request);
    };
    const struct {
        const char* name;
        std::string job;
        const char* problem;
    } cases[] = {
        {"ValueWithASpace", withField(&Profile::IPAddress, "192.168.10.20 255.0.0.0"), "'IP 주소' 칸의 값이"},
        {"ValueWithAQuote", withField(&Profile::Gateway, "192.168.10.1\""), "'기본 게이트웨이' 칸의 값이"},
        {"ValueWithASecondCommand", withField(&Profile::PrimaryDNS, "1.1.1.1 & net user x y /add"),
         "'기본 설정 DNS 서버' 칸의 값이"},
        {"ConnectionNotListed", EncodeRequest(ApplyRequest{"Ethernet 9", kStatic}),
         "이 컴퓨터에 'Ethernet 9' 네트워크 연결이 없어서"},
        {"ConnectionBreakingItsQuotes", EncodeRequest(ApplyRequest{kName + "\" static 1.2.3.4 & calc & \"", kStatic}),
         "이 컴퓨터에"},
        {"NoRequest", "cmd /c calc", "관리자 권한으로 실행한 IP Tarnelo가 넘겨받은 설정을 읽을 수 없어서"},
    };
    win32::Elevation elevation(nullptr, ProgramPath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        standin::Environment netsh;

        const ElevatedRun run = elevation.RunElevated(c.job);

        ASSERT_EQ(run.kind, ElevatedRun::Kind::Answered) << run.problem;
        const auto outcome = DecodeOutcome(run.answer);
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->kind, ApplyOutcome::Kind::Refused);
        EXPECT_EQ(outcome->problem.rfind(c.problem, 0), 0u) << outcome->problem;
        EXPECT_TRUE(netsh.Records().empty());
    }
}

// Runs the program with the arguments (after its name) and answers its exit code; none when it did not end.
std::optional<DWORD> RunProgram(const std::wstring& program, const std::wstring& arguments, DWORD timeout = 60000) {
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &info)) {
        ADD_FAILURE() << "cannot start the program: " << ::GetLastError();
        return std::nullopt;
    }
    const win32::unique_handle process(info.hProcess);
    const win32::unique_handle thread(info.hThread);
    if (::WaitForSingleObject(process.get(), timeout) != WAIT_OBJECT_0) {
        ::TerminateProcess(process.get(), 1);
        return std::nullopt;
    }
    DWORD code = 0;
    ::GetExitCodeProcess(process.get(), &code);
    return code;
}

// The hidden mode takes a pipe token and nothing else; nothing runs for anything else, and no window shows.
TEST_F(ElevationTest, TheElevatedCopysCommandLineCarriesNoValues) {
    const wchar_t* cases[] = {
        L"/elevated-job", L"/elevated-job 0123456789abcdef0123456789abcdef /apply x /connection y",
        L"/elevated-job \"0123456789abcdef0123456789abcdef & calc\"",
        L"/elevated-job 0123456789abcdef0123456789abcdef", // no such pipe
    };
    for (const wchar_t* arguments : cases) {
        SCOPED_TRACE(win32::Narrow(arguments));
        standin::Environment netsh;
        const auto code = RunProgram(ProgramPath(), arguments, 20000);
        ASSERT_TRUE(code.has_value()) << "it ended by itself, without a box to answer";
        EXPECT_NE(*code, 0u);
        EXPECT_TRUE(netsh.Records().empty());
    }
}

// A copy of the program in a folder of its own, with its profile file beside it.
class ShortcutTest : public ElevationTest {
protected:
    void SetUp() override {
        ElevationTest::SetUp();
        std::filesystem::create_directories(folder_.Get());
        std::filesystem::copy_file(ProgramPath(), Program());
    }

    std::filesystem::path Program() const { return folder_.Get() / L"IPTarnelo.exe"; }
    std::filesystem::path Ini() const { return folder_.Get() / L"IPTarnelo.ini"; }

    // The profile file in the code page, as the program writes it.
    void WriteIni(const std::wstring& text) const {
        const std::string bytes = win32::EncodeCodePage(text, ::GetACP());
        std::ofstream(Ini(), std::ios::binary) << bytes;
    }

    std::optional<DWORD> Apply(const std::wstring& arguments) const {
        return RunProgram(Program().wstring(), arguments);
    }

    const scratch::Path folder_{std::filesystem::path(scratch::TempFileName(L"sca")).wstring() + L".d"};
};

constexpr wchar_t kIni[] = L"[사무실 고정]\r\nUseDHCP=0\r\nIPAddress=192.168.10.20\r\nSubnetMask=255.255.255.0\r\n"
                           L"Gateway=192.168.10.1\r\nPrimaryDNS=168.126.63.1\r\nSecondaryDNS=168.126.63.2\r\n"
                           L"[Home]\r\nUseDHCP=1\r\n"
                           L"[Broken]\r\nUseDHCP=0\r\nIPAddress=192.168.10.20 & calc\r\n";

TEST_F(ShortcutTest, ApplyRecordsTheLinesOfTheWindowsApply) {
    WriteIni(kIni);
    OpenWindow();
    for (const auto& [profile, values] : {std::pair{L"사무실 고정", kStatic}, std::pair{L"Home", kDhcp}}) {
        SCOPED_TRACE(win32::Narrow(profile));
        Show(values);
        standin::Environment window;
        TestRights notElevated(TestRights::Mode::NotElevated);
        EXPECT_TRUE(PressApply(notElevated).empty());

        standin::Environment shortcut;
        const auto code =
            Apply(std::wstring(L"/apply \"") + profile + L"\" /connection \"" + kConnectionName + L"\" /quiet");

        EXPECT_EQ(code, std::optional<DWORD>(0));
        EXPECT_EQ(LinesOf(window).size(), values.UseDHCP ? 2u : 3u);
        EXPECT_EQ(LinesOf(shortcut), LinesOf(window));
    }
}

// The table of tests/ApplyCases.h end to end: the window with rights, the window through the real elevated copy and
// /apply record the same lines with the real runner and the stand-in netsh.exe, or meet the same refusal and run
// nothing (/apply then ends with 7).
TEST_F(ShortcutTest, EveryPathRecordsTheTablesLinesOrRefuses) {
    std::wstring ini;
    for (const apply_cases::ApplyCase& c : apply_cases::Cases()) {
        ini += L"[" + win32::Widen(c.name) + L"]\r\nUseDHCP=" + (c.values.UseDHCP ? L"1" : L"0") + L"\r\n";
        for (const ProfileField& field : kProfileFields) {
            ini += win32::Widen(std::string(field.key)) + L"=" + win32::Widen(c.values.*field.member) + L"\r\n";
        }
    }
    WriteIni(ini);
    OpenWindow();
    for (const apply_cases::ApplyCase& c : apply_cases::Cases()) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = apply_cases::LinesFor(c, kName);
        const std::vector<std::wstring> boxes =
            c.refusal.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{win32::Widen(c.refusal)};
        Show(c.values);
        for (const TestRights::Mode mode : {TestRights::Mode::Elevated, TestRights::Mode::NotElevated}) {
            standin::Environment netsh;
            TestRights rights(mode);
            EXPECT_EQ(PressApply(rights), boxes);
            EXPECT_EQ(LinesOf(netsh), lines);
        }
        standin::Environment netsh;
        const auto code =
            Apply(L"/apply " + win32::Widen(c.name) + L" /connection \"" + kConnectionName + L"\" /quiet");
        EXPECT_EQ(code, std::optional<DWORD>(c.refusal.empty() ? 0 : 7));
        EXPECT_EQ(LinesOf(netsh), lines);
    }
}

// Every way a shortcut can fail here ends with its own code, and runs nothing unless netsh itself failed.
TEST_F(ShortcutTest, EachFailureEndsWithItsOwnCode) {
    const std::wstring connection = std::wstring(L" /connection \"") + kConnectionName + L"\" /quiet";
    const struct {
        const char* name;
        std::wstring arguments;
        DWORD code;
        std::size_t runs;
    } cases[] = {
        {"UnknownOption", L"/apply Home /connection x /force /quiet", 1, 0},
        {"NoConnectionOption", L"/apply Home /quiet", 1, 0},
        {"NoSuchProfile", L"/apply Hotel" + connection, 2, 0},
        {"NoSuchConnection", L"/apply Home /connection \"Ethernet 9\" /quiet", 3, 0},
        {"ValueNoAddress", L"/apply Broken" + connection, 7, 0},
    };
    WriteIni(kIni);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        standin::Environment netsh;
        EXPECT_EQ(Apply(c.arguments), std::optional<DWORD>(c.code));
        EXPECT_EQ(netsh.Records().size(), c.runs);
    }

    standin::Environment failing;
    failing.Set(L"TARNELO_STANDIN_EXIT", L"1");
    EXPECT_EQ(Apply(L"/apply Home" + connection), std::optional<DWORD>(6));
    EXPECT_EQ(failing.Records().size(), 2u);
}

// The store refuses these files for the window; a shortcut runs nothing with them.
TEST_F(ShortcutTest, ALockedOrUtf8ProfileFileRunsNothing) {
    const std::wstring arguments = std::wstring(L"/apply Home /connection \"") + kConnectionName + L"\" /quiet";
    WriteIni(kIni);
    {
        standin::Environment netsh;
        const win32::unique_hfile held(
            ::CreateFileW(Ini().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held);
        EXPECT_EQ(Apply(arguments), std::optional<DWORD>(4));
        EXPECT_TRUE(netsh.Records().empty());
    }
    {
        std::ofstream(Ini(), std::ios::binary) << win32::Narrow(kIni);
        standin::Environment netsh;
        EXPECT_EQ(Apply(arguments), std::optional<DWORD>(4));
        EXPECT_TRUE(netsh.Records().empty());
    }
}

// Without /quiet a failure is shown in a box of the program's own, which waits for the user; so is the usage.
TEST_F(ShortcutTest, WithoutQuietABoxSaysWhatHappened) {
    const struct {
        const wchar_t* arguments;
        const wchar_t* text; // the start of the box's text
        DWORD code;
    } cases[] = {
        {L"/apply Hotel /connection x", L"'Hotel' 프로파일이 프로파일 파일에 없습니다.", 2},
        {L"/bogus", L"알 수 없는 옵션입니다.\n/bogus\n\n아래 사용법에 따라 옵션을 고치십시오.\n\n사용법\n", 1},
        {L"/?", L"사용법\n", 0},
    };
    WriteIni(kIni);
    for (const auto& c : cases) {
        SCOPED_TRACE(win32::Narrow(c.arguments));
        std::wstring commandLine = L"\"" + Program().wstring() + L"\" " + c.arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        ASSERT_TRUE(::CreateProcessW(Program().c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                     nullptr, &startup, &info));
        const win32::unique_handle process(info.hProcess);
        const win32::unique_handle thread(info.hThread);
        const HWND box = window_driver::WaitForVisibleWindow(info.dwProcessId);
        if (box == nullptr) {
            ::TerminateProcess(process.get(), 1);
        }
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(window_driver::Text(box), L"IP Tarnelo");
        const std::wstring text = window_driver::StaticTexts(box);
        EXPECT_EQ(text.rfind(c.text, 0), 0u) << win32::Narrow(text);
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        ASSERT_EQ(::WaitForSingleObject(process.get(), 10000), WAIT_OBJECT_0);
        DWORD code = 0;
        ::GetExitCodeProcess(process.get(), &code);
        EXPECT_EQ(code, c.code);
    }
}

} // namespace
} // namespace tarnelo
