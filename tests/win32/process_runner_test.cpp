#include "controls/util/ZelWinUtils.h"
#include "platform/win32/ProcessRunner.h"
#include "platform/win32/Utf16.h"

#include "StandIn.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace tarnelo {
namespace {

using Kind = ProcessOutcome::Kind;

const std::string kMissing = R"("C:\no such folder\nothing here.exe" 3)";

std::string ExitWith(const std::string& arguments) {
    std::string command = standin::Program(L"exitwith.exe");
    command += ' ';
    command += arguments;
    return command;
}

// A stand-in command line padded with one long argument to exactly `length` UTF-16 units (bytes, as it is ASCII).
std::string PaddedCommand(std::size_t length) {
    std::string command = ExitWith("0 0 ");
    command.append(length - command.size(), 'p');
    return command;
}

class RunAndWaitTest : public ::testing::Test {
protected:
    standin::Environment env;
};

TEST_F(RunAndWaitTest, ReturnsTheExitCode) {
    for (const DWORD code : {0u, 3u, 4242u}) {
        EXPECT_EQ(RunAndWait(ExitWith(std::to_string(code)), SW_HIDE), code);
    }
    EXPECT_EQ(env.Records().size(), 3u);
}

TEST_F(RunAndWaitTest, GivesZeroAndStartsNothingWhenTheProgramIsMissing) {
    EXPECT_EQ(RunAndWait(kMissing, SW_HIDE), 0u);
    EXPECT_EQ(RunAndWait("", SW_HIDE), 0u);

    const ProcessOutcome outcome = win32::RunProcess(win32::Widen(kMissing), win32::RunOptions{});
    EXPECT_EQ(outcome.kind, Kind::NotStarted);
    EXPECT_NE(outcome.systemError, 0u);
}

TEST_F(RunAndWaitTest, HandsTheShowModeToTheProgram) {
    for (const WORD mode : {WORD{SW_HIDE}, WORD{SW_SHOWMINNOACTIVE}}) {
        RunAndWait(ExitWith("0"), mode);
    }
    const auto records = env.Records();
    ASSERT_EQ(records.size(), 2u);
    for (const auto& [record, mode] : {std::pair{records[0], SW_HIDE}, std::pair{records[1], SW_SHOWMINNOACTIVE}}) {
        EXPECT_TRUE(record.flags & STARTF_USESHOWWINDOW);
        EXPECT_EQ(record.show, static_cast<DWORD>(mode));
    }
}

// The program gets the command line whole up to the system's limit, and nothing is started beyond it.
TEST_F(RunAndWaitTest, PassesLongCommandsWholeAndRefusesWhatTheSystemCannotTake) {
    const struct {
        std::string command;
        bool starts;
    } cases[] = {
        {PaddedCommand(512), true},
        {ExitWith("0 0 \"로컬 영역 연결 2\" ") + std::string(600, 'p'), true},
        {PaddedCommand(win32::kMaxCommandLine - 1), true},
        {PaddedCommand(win32::kMaxCommandLine), false},
        {PaddedCommand(40000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command.size());
        standin::Environment run;
        EXPECT_EQ(RunAndWait(c.command, SW_HIDE), 0u);
        const auto records = run.Records();
        if (c.starts) {
            ASSERT_EQ(records.size(), 1u);
            EXPECT_EQ(records[0].commandLine, c.command);
        } else {
            EXPECT_TRUE(records.empty());
            EXPECT_EQ(win32::RunProcess(win32::Widen(c.command), win32::RunOptions{}).kind, Kind::TooLong);
        }
    }
}

TEST_F(RunAndWaitTest, GivesStillActiveAfterTheWaitAndLeavesTheProgramRunning) {
    const ULONGLONG start = ::GetTickCount64();
    EXPECT_EQ(RunAndWait(ExitWith("0 20000"), SW_HIDE, 300), static_cast<DWORD>(STILL_ACTIVE));
    EXPECT_LT(::GetTickCount64() - start, 10000u);

    const auto records = env.WaitForRecords(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(standin::EndRunning(records[0].pid)) << "the program was ended with the wait";
}

class ProcessRunnerTest : public ::testing::Test {
protected:
    standin::Environment env;
    // The stand-ins of the test folder in place of the system's tools.
    win32::ProcessRunner runner{standin::TestDir(), 20000};
};

TEST_F(ProcessRunnerTest, RunsHiddenAndCollectsBothStreams) {
    env.Set(L"TARNELO_STANDIN_STDOUT", L"to stdout\r\n");
    env.Set(L"TARNELO_STANDIN_STDERR", L"to stderr\r\n");

    const ProcessOutcome outcome = runner.RunHidden("exitwith.exe", ExitWith("5"));

    EXPECT_EQ(outcome.kind, Kind::Exited);
    EXPECT_EQ(outcome.exitCode, 5u);
    EXPECT_EQ(outcome.output, "to stdout\r\nto stderr\r\n");
    const auto records = env.Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].flags & STARTF_USESHOWWINDOW);
    EXPECT_EQ(records[0].show, static_cast<DWORD>(SW_HIDE));
}

// Console tools write in the OEM code page when their output goes to a pipe.
TEST_F(ProcessRunnerTest, DecodesTheOemCodePage) {
    const wchar_t* text = nullptr;
    for (const wchar_t* candidate : {L"\uc694\uccad\ud55c \uc791\uc5c5", L"caf\u00e9 \u00fcber"}) {
        BOOL lost = FALSE;
        ::WideCharToMultiByte(CP_OEMCP, 0, candidate, -1, nullptr, 0, nullptr, &lost);
        if (!lost) {
            text = candidate;
            break;
        }
    }
    if (text == nullptr) {
        GTEST_SKIP() << "the OEM code page " << ::GetOEMCP() << " holds none of the sample texts";
    }
    env.Set(L"TARNELO_STANDIN_STDOUT", text);

    EXPECT_EQ(runner.RunHidden("exitwith.exe", ExitWith("0")).output, win32::Narrow(text));
}

// Some tools write UTF-16 LE into a pipe, with or without a byte-order mark. Read as the OEM code page, its zero
// bytes cut the text wherever it is shown.
TEST_F(ProcessRunnerTest, DecodesUtf16WithOrWithoutByteOrderMark) {
    const struct {
        const wchar_t* form;
        const wchar_t* stdoutText;
        const wchar_t* stderrText;
    } cases[] = {
        {L"bom", L"The filename, directory name, or volume label syntax is incorrect.\r\n", L""},
        {L"plain", L"The filename, directory name, or volume label syntax is incorrect.\r\n", L"more\r\n"},
        {L"bom",
         L"\uc694\uccad\ud55c \uc791\uc5c5\uc744 \uc218\ud589\ud558\ub824\uba74 \uad8c\ud55c \uc0c1\uc2b9\uc774 "
         L"\ud544\uc694\ud569\ub2c8\ub2e4.\r\n",
         L""},
        {L"plain", L"\uac00\ub098\ub2e4 1\r\n", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(win32::Narrow(c.form) + " " + win32::Narrow(c.stdoutText));
        standin::Environment run;
        run.Set(L"TARNELO_STANDIN_UTF16", c.form);
        run.Set(L"TARNELO_STANDIN_STDOUT", c.stdoutText);
        run.Set(L"TARNELO_STANDIN_STDERR", c.stderrText);

        const ProcessOutcome outcome = runner.RunHidden("exitwith.exe", ExitWith("1"));

        EXPECT_EQ(outcome.kind, Kind::Exited);
        EXPECT_EQ(outcome.output, win32::Narrow(std::wstring(c.stdoutText) + c.stderrText));
    }
}

// A program that prints more than a pipe holds must not block on a runner that waits for it to end.
TEST_F(ProcessRunnerTest, ReadsWhileWaitingSoAChattyProgramEnds) {
    env.Set(L"TARNELO_STANDIN_FLOOD", L"1048576");

    const ProcessOutcome outcome = runner.RunHidden("exitwith.exe", ExitWith("0"));

    EXPECT_EQ(outcome.kind, Kind::Exited);
    EXPECT_FALSE(outcome.output.empty());
    EXPECT_LE(outcome.output.size(), 64u * 1024u);
    EXPECT_EQ(outcome.output.find_first_not_of('x'), std::string::npos);
}

TEST_F(ProcessRunnerTest, StopsWaitingAtItsTimeoutThoughTheProgramHoldsThePipe) {
    win32::ProcessRunner shortRunner(standin::TestDir(), 300);
    const ULONGLONG start = ::GetTickCount64();

    const ProcessOutcome outcome = shortRunner.RunHidden("exitwith.exe", ExitWith("0 20000"));

    EXPECT_LT(::GetTickCount64() - start, 10000u);
    EXPECT_EQ(outcome.kind, Kind::StillRunning);
    EXPECT_EQ(outcome.exitCode, static_cast<DWORD>(STILL_ACTIVE));
    const auto records = env.WaitForRecords(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(standin::EndRunning(records[0].pid));
}

TEST_F(ProcessRunnerTest, TellsWhyNothingRan) {
    const ProcessOutcome missing = runner.RunHidden("nothing here.exe", kMissing);
    EXPECT_EQ(missing.kind, Kind::NotStarted);
    EXPECT_NE(missing.systemError, 0u);

    EXPECT_EQ(runner.RunHidden("exitwith.exe", PaddedCommand(win32::kMaxCommandLine)).kind, Kind::TooLong);
    EXPECT_TRUE(env.Records().empty());
}

TEST_F(ProcessRunnerTest, StartsHiddenAndReturnsAtOnce) {
    const ULONGLONG start = ::GetTickCount64();
    EXPECT_TRUE(runner.StartHidden("exitwith.exe", ExitWith("0 20000")));
    EXPECT_LT(::GetTickCount64() - start, 10000u);

    const auto records = env.WaitForRecords(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].show, static_cast<DWORD>(SW_HIDE));
    EXPECT_TRUE(standin::EndRunning(records[0].pid));

    EXPECT_FALSE(runner.StartHidden("nothing here.exe", kMissing));
    EXPECT_FALSE(runner.StartHidden("exitwith.exe", PaddedCommand(win32::kMaxCommandLine)));
}

std::wstring Folded(std::wstring path) {
    ::CharLowerW(path.data());
    return path;
}

std::wstring SystemFolder() {
    wchar_t folder[MAX_PATH] = L"";
    const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
    return std::wstring(folder, length < MAX_PATH ? length : 0);
}

// The full path of a running process's program.
std::wstring ImagePath(DWORD pid) {
    win32::unique_handle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    wchar_t path[MAX_PATH] = L"";
    DWORD length = MAX_PATH;
    if (!process || !::QueryFullProcessImageNameW(process.get(), 0, path, &length)) {
        return {};
    }
    return std::wstring(path, length);
}

// Makes a fresh folder, holding the stand-in under the names of the tools, the current directory while it lives.
class PlantedCurrentDirectory {
public:
    PlantedCurrentDirectory() {
        wchar_t temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, temp);
        folder_ = std::wstring(temp) + L"tarnelo-planted-" + std::to_wstring(::GetCurrentProcessId());
        ::CreateDirectoryW(folder_.c_str(), nullptr);
        for (const wchar_t* tool : kTools) {
            ::CopyFileW((standin::TestDir() + L"exitwith.exe").c_str(), (folder_ + L"\\" + tool).c_str(), FALSE);
        }
        const DWORD length = ::GetCurrentDirectoryW(0, nullptr);
        previous_.resize(length);
        previous_.resize(::GetCurrentDirectoryW(length, previous_.data()));
        ::SetCurrentDirectoryW(folder_.c_str());
    }
    PlantedCurrentDirectory(const PlantedCurrentDirectory&) = delete;
    PlantedCurrentDirectory& operator=(const PlantedCurrentDirectory&) = delete;
    ~PlantedCurrentDirectory() {
        ::SetCurrentDirectoryW(previous_.c_str());
        for (const wchar_t* tool : kTools) {
            ::DeleteFileW((folder_ + L"\\" + tool).c_str());
        }
        ::RemoveDirectoryW(folder_.c_str());
    }

private:
    static constexpr const wchar_t* kTools[] = {L"netsh.exe", L"net.exe"};
    std::wstring folder_;
    std::wstring previous_;
};

// Apply usually runs as administrator, so a netsh.exe left beside the program (as in a Downloads folder) or in the
// folder it was started from would run with those rights. The build leaves stand-ins named netsh.exe and net.exe
// beside this test, the fixture plants more in the current directory, and the test run has put the same stand-in
// into the system folder: only that one may run.
TEST(SystemTools, StartFromTheSystemFolderOnly) {
    ASSERT_FALSE(SystemFolder().empty());
    const PlantedCurrentDirectory planted;
    win32::ProcessRunner runner;

    const struct {
        const char* tool;
        const char* commandLine;
    } cases[] = {
        {"netsh.exe", "netsh.exe interface ip show config"},
        {"net.exe", "net send 127.0.0.1 hello"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine);
        standin::Environment env;
        env.Set(L"TARNELO_STANDIN_SAY_PATH", L"1");
        const std::wstring expected = Folded(SystemFolder() + L"\\" + win32::Widen(c.tool));

        const ProcessOutcome outcome = runner.RunHidden(c.tool, c.commandLine);
        ASSERT_EQ(outcome.kind, Kind::Exited) << "system error " << outcome.systemError;
        EXPECT_EQ(Folded(win32::Widen(outcome.output)), expected) << "the command line as it was given";

        env.Set(L"TARNELO_STANDIN_SLEEP", L"20000");
        ASSERT_TRUE(runner.StartHidden(c.tool, c.commandLine));
        env.Set(L"TARNELO_STANDIN_SLEEP", L"");
        const auto records = env.WaitForRecords(2);
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].commandLine, c.commandLine);
        EXPECT_EQ(records[1].commandLine, c.commandLine);
        EXPECT_EQ(Folded(ImagePath(records[1].pid)), expected);
        EXPECT_TRUE(standin::EndRunning(records[1].pid));
    }
}

// The major version in the version resource of a DLL file: read apart from the DllGetVersion that the code asks.
DWORD FileMajorVersion(const std::wstring& path) {
    DWORD ignored = 0;
    std::string data(::GetFileVersionInfoSizeW(path.c_str(), &ignored), '\0');
    VS_FIXEDFILEINFO* info = nullptr;
    UINT size = 0;
    if (data.empty() || !::GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(data.size()), data.data()) ||
        !::VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &size) || info == nullptr) {
        return 0;
    }
    return HIWORD(info->dwFileVersionMS);
}

// The test program carries no manifest, so what it would find here says nothing about the window. Each probe is a
// process of its own, one with a manifest that asks for common controls 6 as the program's does and one without;
// it reports the comctl32.dll it resolved. The answer must follow that file's own version: 6 and more from the
// side-by-side store on Windows. (Wine's side-by-side comctl32 is the same 5.81 build as its system one, so
// there both answers are no.)
TEST(ComCtl6Available, FollowsTheCommonControlsTheManifestSelects) {
    const struct {
        const wchar_t* probe;
        bool sideBySide;
    } cases[] = {{L"comctlprobe.exe", false}, {L"comctlprobe_v6.exe", true}};
    win32::ProcessRunner runner(standin::TestDir(), 20000);
    for (const auto& c : cases) {
        SCOPED_TRACE(win32::Narrow(c.probe));
        const ProcessOutcome outcome = runner.RunHidden(win32::Narrow(c.probe), standin::Program(c.probe));
        ASSERT_EQ(outcome.kind, Kind::Exited)
            << "kind " << static_cast<int>(outcome.kind) << ", system error " << outcome.systemError;
        const std::wstring path = win32::Widen(outcome.output);
        ASSERT_FALSE(path.empty());
        std::wstring folded = path;
        ::CharLowerW(folded.data());
        EXPECT_EQ(folded.find(L"\\winsxs\\") != std::wstring::npos, c.sideBySide) << outcome.output;
        EXPECT_EQ(outcome.exitCode, FileMajorVersion(path) >= 6 ? 1u : 0u) << outcome.output;
    }
}

} // namespace
} // namespace tarnelo
