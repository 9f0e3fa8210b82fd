// What surrounds netsh and the elevated copy: where they start, what PATH netsh gets, whom the copy takes its job
// from and how long it waits for it, and the names of the pipes that carry a tool's output.

#include "platform/Elevation.h"
#include "platform/win32/Elevation.h"
#include "platform/win32/Handles.h"
#include "platform/win32/ProcessRunner.h"
#include "platform/win32/Utf16.h"
#include "win32/ScratchData.h"

#include "StandIn.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tarnelo {
namespace {

std::string SystemFolderText() {
    return win32::Narrow(win32::SystemFolder());
}

// The test's own current directory and PATH point at a folder of the user's while it lives.
class UsersFolder {
public:
    UsersFolder() {
        std::filesystem::create_directories(folder_.Get());
        wchar_t current[MAX_PATH] = L"";
        ::GetCurrentDirectoryW(MAX_PATH, current);
        current_ = current;
        wchar_t path[8192] = L"";
        path_ = std::wstring(path, ::GetEnvironmentVariableW(L"PATH", path, 8192));
        ::SetCurrentDirectoryW(folder_.Get().c_str());
        ::SetEnvironmentVariableW(L"PATH", (folder_.Get().wstring() + L";" + path_).c_str());
    }
    UsersFolder(const UsersFolder&) = delete;
    UsersFolder& operator=(const UsersFolder&) = delete;
    ~UsersFolder() {
        ::SetCurrentDirectoryW(current_.c_str());
        ::SetEnvironmentVariableW(L"PATH", path_.c_str());
    }

private:
    const scratch::Path folder_{std::filesystem::path(scratch::TempFileName(L"usr")).wstring() + L".d"};
    std::wstring current_;
    std::wstring path_;
};

TEST(ApplyBoundary, NetshStartsInTheSystemFolderWithThePathOfTheSystemsFoldersAlone) {
    const UsersFolder users;
    standin::Environment netsh;
    win32::ProcessRunner runner;

    const ProcessOutcome outcome = runner.RunHidden("netsh.exe", "netsh.exe interface ip show config");

    ASSERT_EQ(outcome.kind, ProcessOutcome::Kind::Exited);
    const std::vector<standin::Record> records = netsh.Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].currentDirectory, SystemFolderText());
    wchar_t windows[MAX_PATH] = L"";
    const UINT length = ::GetSystemWindowsDirectoryW(windows, MAX_PATH);
    EXPECT_EQ(records[0].path, SystemFolderText() + ";" + win32::Narrow(std::wstring(windows, length)) + ";" +
                                   SystemFolderText() + "\\Wbem");
}

TEST(ApplyBoundary, TheElevatedCopyStartsInTheSystemFolder) {
    const UsersFolder users;
    standin::Environment copy;
    // The stand-in plays the copy: it records where it started and ends without answering.
    win32::Elevation elevation(nullptr, standin::TestDir() + L"exitwith.exe");

    const ElevatedRun run = elevation.RunElevated("job");

    EXPECT_EQ(run.kind, ElevatedRun::Kind::Failed);
    const std::vector<standin::Record> records = copy.WaitForRecords(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].currentDirectory, SystemFolderText());
}

// A server of the copy's pipe: what the program's side would be, or someone who got there first.
class JobServer {
public:
    JobServer()
        : token_(L"0123456789abcdef0123456789abcd" + std::to_wstring(10 + ::GetTickCount64() % 89)),
          pipe_(::CreateNamedPipeW((LR"(\\.\pipe\IPTarnelo-)" + token_).c_str(), PIPE_ACCESS_DUPLEX,
                                   PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr)) {}

    bool Ready() const { return static_cast<bool>(pipe_); }
    const std::wstring& Token() const { return token_; }
    HANDLE Pipe() const { return pipe_.get(); }

    // Sends one framed job; true when it went.
    bool Send(const std::string& job) const {
        const auto size = static_cast<std::uint32_t>(job.size());
        const unsigned char length[4] = {static_cast<unsigned char>(size), static_cast<unsigned char>(size >> 8),
                                         static_cast<unsigned char>(size >> 16),
                                         static_cast<unsigned char>(size >> 24)};
        DWORD written = 0;
        return ::WriteFile(pipe_.get(), length, 4, &written, nullptr) &&
               ::WriteFile(pipe_.get(), job.data(), size, &written, nullptr);
    }

private:
    std::wstring token_;
    win32::unique_hfile pipe_;
};

std::wstring ProgramPath() {
    return standin::TestDir() + L"IPTarnelo.exe";
}

// Starts the program as an elevated copy of `token`, with `parent` as its parent process when given.
win32::unique_handle StartCopy(const std::wstring& token, HANDLE parent = nullptr) {
    std::wstring commandLine = L"\"" + ProgramPath() + L"\" " + win32::Widen(kElevatedJobOption) + L" " + token;
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    std::vector<unsigned char> storage;
    DWORD flags = 0;
    if (parent != nullptr) {
        SIZE_T size = 0;
        ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        storage.resize(size);
        startup.lpAttributeList = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data());
        if (!::InitializeProcThreadAttributeList(startup.lpAttributeList, 1, 0, &size) ||
            !::UpdateProcThreadAttribute(startup.lpAttributeList, 0, PROC_THREAD_ATTRIBUTE_PARENT_PROCESS, &parent,
                                         sizeof parent, nullptr, nullptr)) {
            ADD_FAILURE() << "cannot name the parent: " << ::GetLastError();
            return {};
        }
        flags |= EXTENDED_STARTUPINFO_PRESENT;
    }
    PROCESS_INFORMATION info{};
    const BOOL started = ::CreateProcessW(ProgramPath().c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags,
                                          nullptr, nullptr, &startup.StartupInfo, &info);
    if (parent != nullptr) {
        ::DeleteProcThreadAttributeList(startup.lpAttributeList);
    }
    if (!started) {
        ADD_FAILURE() << "cannot start the copy: " << ::GetLastError();
        return {};
    }
    const win32::unique_handle thread(info.hThread);
    return win32::unique_handle(info.hProcess);
}

// A server that connects and sends nothing does not hold the copy: it gives up within its deadline.
TEST(ApplyBoundary, TheCopyWaitsForItsJobWithinADeadline) {
    const JobServer server;
    ASSERT_TRUE(server.Ready());
    const win32::unique_handle copy = StartCopy(server.Token());
    ASSERT_TRUE(copy);
    ::ConnectNamedPipe(server.Pipe(), nullptr);

    const bool ended = ::WaitForSingleObject(copy.get(), 30000) == WAIT_OBJECT_0;

    if (!ended) {
        ::TerminateProcess(copy.get(), 1);
    }
    EXPECT_TRUE(ended) << "the copy still waited after 30 seconds";
    DWORD code = 0;
    ::GetExitCodeProcess(copy.get(), &code);
    EXPECT_NE(code, 0u);
}

// A pipe of the right name served by a process other than the copy's parent gets no answer: the copy does not take
// a job from it.
TEST(ApplyBoundary, TheCopyTakesNoJobFromAServerThatIsNotItsParent) {
    // Another process, running for a while, becomes the copy's parent; the test serves the pipe.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    std::wstring sleeper = L"\"" + standin::TestDir() + L"exitwith.exe\" 0 20000";
    ASSERT_TRUE(::CreateProcessW((standin::TestDir() + L"exitwith.exe").c_str(), sleeper.data(), nullptr, nullptr,
                                 FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup, &info));
    const win32::unique_handle parent(info.hProcess);
    const win32::unique_handle parentThread(info.hThread);
    const JobServer server;
    ASSERT_TRUE(server.Ready());

    const win32::unique_handle copy = StartCopy(server.Token(), parent.get());
    ASSERT_TRUE(copy);
    ::ConnectNamedPipe(server.Pipe(), nullptr);
    server.Send("3:job");
    unsigned char answer[4] = {};
    DWORD read = 0;
    const bool answered = ::ReadFile(server.Pipe(), answer, 4, &read, nullptr) && read == 4;

    EXPECT_FALSE(answered);
    EXPECT_EQ(::WaitForSingleObject(copy.get(), 20000), WAIT_OBJECT_0);
    ::TerminateProcess(parent.get(), 0);
}

// Names derived from the process id and a counter could be created first by anyone; the runner's are not.
TEST(ApplyBoundary, OutputPipesCannotBeTakenFirst) {
    std::vector<win32::unique_hfile> taken;
    const std::wstring prefix = LR"(\\.\pipe\tarnelo-run-)" + std::to_wstring(::GetCurrentProcessId()) + L"-";
    for (int serial = 0; serial < 4096; ++serial) {
        taken.emplace_back(::CreateNamedPipeW((prefix + std::to_wstring(serial)).c_str(), PIPE_ACCESS_INBOUND,
                                              PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0, 0, 0, nullptr));
    }
    standin::Environment netsh;
    win32::ProcessRunner runner;

    const ProcessOutcome outcome = runner.RunHidden("netsh.exe", "netsh.exe 0");

    EXPECT_EQ(outcome.kind, ProcessOutcome::Kind::Exited) << outcome.systemError;
}

} // namespace
} // namespace tarnelo
