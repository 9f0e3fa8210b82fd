#include "platform/win32/Elevation.h"

#include "platform/win32/Handles.h"
#include "platform/win32/Module.h"
#include "platform/win32/ProcessRunner.h"
#include "platform/win32/RandomToken.h"
#include "platform/win32/SystemError.h"
#include "platform/win32/SystemLibrary.h"
#include "platform/win32/Utf16.h"
#include "text/Decimal.h"

#include <windows.h>

#include <objbase.h>
#include <sddl.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <cstdint>
#include <vector>

namespace tarnelo::win32 {

namespace {

constexpr wchar_t kPipePrefix[] = LR"(\\.\pipe\IPTarnelo-)";
// Far more than a job or an answer needs; a length beyond it is refused.
constexpr std::uint32_t kMaxMessage = 1 << 20;
constexpr DWORD kPipeBuffer = 64 * 1024;

// The copy's exit codes when it has no pipe to answer through.
constexpr int kCopyBadToken = 90;
constexpr int kCopyNoPipe = 91;
constexpr int kCopyNoJob = 92;
constexpr int kCopyAnswerLost = 93;
constexpr int kCopyStrangeServer = 94;

// How long the copy waits for its job once the pipe is open; the program that started it sends it at once.
constexpr DWORD kJobReadTimeout = 10000;
// How long the copy may take to hand its answer over; the program that started it is reading by then.
constexpr DWORD kAnswerWriteTimeout = 10000;

ElevatedRun Failed(std::string problem) {
    return {ElevatedRun::Kind::Failed, {}, std::move(problem)};
}

// The elevated copy could not be reached: what happened, the system's reason, and the next step.
ElevatedRun NotReached(std::string_view what, DWORD code) {
    return Failed(SystemErrorMessage(what, code, "다시 적용하십시오."));
}

constexpr std::string_view kNoChannel = "관리자 권한으로 실행할 IP Tarnelo와 연결할 수 없습니다.";

// This user and the administrators, nobody else; the copy may run as another administrator account.
unique_hlocal PipeSecurity() {
    unique_handle token;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, token.put())) {
        return {};
    }
    DWORD size = 0;
    ::GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> user(size);
    if (size == 0 || !::GetTokenInformation(token.get(), TokenUser, user.data(), size, &size)) {
        return {};
    }
    unique_hlocal sidText;
    if (!::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid,
                                  reinterpret_cast<LPWSTR*>(sidText.put()))) {
        return {};
    }
    const std::wstring sddl =
        L"D:P(A;;GA;;;" + std::wstring(static_cast<const wchar_t*>(sidText.get())) + L")(A;;GA;;;BA)";
    unique_hlocal descriptor;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(
            sddl.c_str(), SDDL_REVISION_1, reinterpret_cast<PSECURITY_DESCRIPTOR*>(descriptor.put()), nullptr)) {
        return {};
    }
    return descriptor;
}

// One overlapped operation on the server's pipe, waited for until the deadline; a late one is cancelled.
class PipeIo {
public:
    PipeIo(HANDLE pipe, ULONGLONG deadline)
        : pipe_(pipe), deadline_(deadline), event_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

    bool Ready() const noexcept { return static_cast<bool>(event_); }

    // Waits for the client to connect, or for `process` to end first. True when connected.
    bool Connect(HANDLE process) {
        OVERLAPPED overlapped = Fresh();
        if (::ConnectNamedPipe(pipe_, &overlapped)) {
            return true;
        }
        const DWORD error = ::GetLastError();
        if (error == ERROR_PIPE_CONNECTED) {
            return true;
        }
        if (error != ERROR_IO_PENDING) {
            return false;
        }
        const HANDLE waits[2] = {event_.get(), process};
        const DWORD waited = ::WaitForMultipleObjects(2, waits, FALSE, Remaining());
        return Finish(overlapped, waited == WAIT_OBJECT_0);
    }

    bool Write(const void* data, DWORD size) {
        const auto* bytes = static_cast<const char*>(data);
        return Transfer(size, [&](DWORD at, DWORD left, OVERLAPPED& overlapped) {
            return ::WriteFile(pipe_, bytes + at, left, nullptr, &overlapped) != FALSE;
        });
    }

    bool Read(void* data, DWORD size) {
        auto* bytes = static_cast<char*>(data);
        return Transfer(size, [&](DWORD at, DWORD left, OVERLAPPED& overlapped) {
            return ::ReadFile(pipe_, bytes + at, left, nullptr, &overlapped) != FALSE;
        });
    }

private:
    // Moves `size` bytes a piece at a time, each piece begun by `start` (at the offset, for the bytes left) and
    // waited for within the time left.
    template <typename Start> bool Transfer(DWORD size, Start start) {
        for (DWORD moved = 0; moved < size;) {
            OVERLAPPED overlapped = Fresh();
            DWORD done = 0;
            if (!start(moved, size - moved, overlapped) && ::GetLastError() != ERROR_IO_PENDING) {
                return false;
            }
            if (!Finish(overlapped, ::WaitForSingleObject(event_.get(), Remaining()) == WAIT_OBJECT_0, &done) ||
                done == 0) {
                return false;
            }
            moved += done;
        }
        return true;
    }

    OVERLAPPED Fresh() {
        ::ResetEvent(event_.get());
        OVERLAPPED overlapped{};
        overlapped.hEvent = event_.get();
        return overlapped;
    }

    DWORD Remaining() const {
        const ULONGLONG now = ::GetTickCount64();
        return now >= deadline_ ? 0 : static_cast<DWORD>(deadline_ - now);
    }

    // The operation's result once it completed; one that did not is cancelled and waited for, since the system
    // writes into `overlapped` until it is over.
    bool Finish(OVERLAPPED& overlapped, bool completed, DWORD* done = nullptr) {
        if (!completed) {
            ::CancelIoEx(pipe_, &overlapped);
        }
        DWORD transferred = 0;
        const bool ok = ::GetOverlappedResult(pipe_, &overlapped, &transferred, TRUE) != FALSE;
        if (done != nullptr) {
            *done = transferred;
        }
        return completed && ok;
    }

    HANDLE pipe_;
    ULONGLONG deadline_;
    unique_handle event_;
};

// ShellExecuteEx may hand the start to shell extensions, which want COM on the calling thread.
class ComApartment {
public:
    ComApartment() noexcept
        : uninitialize_(SystemFunction<decltype(::CoUninitialize)>(L"ole32.dll", "CoUninitialize")) {
        const auto initialize = SystemFunction<decltype(::CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
        result_ = initialize != nullptr && uninitialize_ != nullptr
                      ? initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)
                      : E_FAIL;
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        if (SUCCEEDED(result_)) {
            uninitialize_();
        }
    }

private:
    decltype(::CoUninitialize)* uninitialize_;
    HRESULT result_ = E_FAIL;
};

// The process that started this one; 0 when the system cannot tell.
DWORD ParentProcessId() {
    const unique_handle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot || snapshot.get() == INVALID_HANDLE_VALUE) {
        return 0;
    }
    const DWORD self = ::GetCurrentProcessId();
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32FirstW(snapshot.get(), &entry); more; more = ::Process32NextW(snapshot.get(), &entry)) {
        if (entry.th32ProcessID == self) {
            return entry.th32ParentProcessID;
        }
    }
    return 0;
}

std::uint32_t LengthOf(const unsigned char (&bytes)[4]) {
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

} // namespace

bool ProcessElevated() {
    unique_handle token;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, token.put())) {
        return false;
    }
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    return ::GetTokenInformation(token.get(), TokenElevation, &elevation, sizeof elevation, &size) &&
           elevation.TokenIsElevated != 0;
}

bool IsPipeToken(std::wstring_view token) {
    if (token.size() != kPipeTokenDigits) {
        return false;
    }
    for (const wchar_t c : token) {
        if (!((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f'))) {
            return false;
        }
    }
    return true;
}

Elevation::Elevation(HWND owner, std::wstring program) : owner_(owner), program_(std::move(program)) {
    if (program_.empty()) {
        program_ = Widen(ExecutablePath());
    }
}

bool Elevation::Elevated() const {
    return ProcessElevated();
}

ElevatedRun Elevation::RunElevated(const std::string& job) {
    const std::wstring token = RandomToken();
    const unique_hlocal security = PipeSecurity();
    if (token.empty() || !security) {
        // The token's random source sets no error code; the security descriptor's calls do.
        return NotReached(kNoChannel, token.empty() ? 0 : ::GetLastError());
    }
    SECURITY_ATTRIBUTES attributes{sizeof attributes, security.get(), FALSE};
    const std::wstring name = kPipePrefix + token;
    // The first and only instance: nobody else can serve this name, and one client at a time.
    const unique_hfile pipe(
        ::CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE | FILE_FLAG_OVERLAPPED,
                           PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, kPipeBuffer,
                           kPipeBuffer, 0, &attributes));
    if (!pipe) {
        return NotReached(kNoChannel, ::GetLastError());
    }

    const std::wstring parameters = Widen(kElevatedJobOption) + L' ' + token;
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof execute;
    execute.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    execute.hwnd = owner_;
    execute.lpVerb = L"runas";
    execute.lpFile = program_.c_str();
    execute.lpParameters = parameters.c_str();
    // Never the caller's current directory, which may be any folder of the user's.
    const std::wstring systemFolder = SystemFolder();
    execute.lpDirectory = systemFolder.empty() ? nullptr : systemFolder.c_str();
    execute.nShow = SW_HIDE;
    const ComApartment com;
    const auto shellExecute = SystemFunction<decltype(::ShellExecuteExW)>(L"shell32.dll", "ShellExecuteExW");
    if (shellExecute == nullptr || !shellExecute(&execute)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_CANCELLED) {
            return {ElevatedRun::Kind::Cancelled, {}, {}};
        }
        return NotReached("IP Tarnelo를 관리자 권한으로 실행할 수 없습니다.", error);
    }
    const unique_handle process(execute.hProcess);
    if (!process) {
        return NotReached("관리자 권한으로 실행한 IP Tarnelo를 찾을 수 없습니다.", 0);
    }
    const DWORD copy = ::GetProcessId(process.get());

    PipeIo io(pipe.get(), ::GetTickCount64() + kElevatedJobTimeout);
    if (!io.Ready()) {
        return NotReached(kNoChannel, ::GetLastError());
    }
    // Only the copy we started gets the job; anyone else who opened the pipe first is let go.
    for (;;) {
        if (!io.Connect(process.get())) {
            DWORD code = 0;
            if (::WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0 &&
                ::GetExitCodeProcess(process.get(), &code)) {
                return NotReached(
                    "관리자 권한으로 실행한 IP Tarnelo가 응답 없이 끝났습니다(종료 코드 " + Decimal(code) + ").", 0);
            }
            return NotReached("관리자 권한으로 실행한 IP Tarnelo가 제시간에 응답하지 않았습니다.", 0);
        }
        ULONG client = 0;
        if (::GetNamedPipeClientProcessId(pipe.get(), &client) && client == copy) {
            break;
        }
        ::DisconnectNamedPipe(pipe.get());
    }

    const auto size = static_cast<std::uint32_t>(job.size());
    const unsigned char length[4] = {static_cast<unsigned char>(size), static_cast<unsigned char>(size >> 8),
                                     static_cast<unsigned char>(size >> 16), static_cast<unsigned char>(size >> 24)};
    unsigned char answerLength[4] = {};
    std::string answer;
    bool answered = io.Write(length, 4) && io.Write(job.data(), size) && io.Read(answerLength, 4);
    if (answered) {
        const std::uint32_t answerSize = LengthOf(answerLength);
        answered = answerSize <= kMaxMessage;
        if (answered) {
            answer.resize(answerSize);
            answered = answerSize == 0 || io.Read(answer.data(), answerSize);
        }
    }
    if (!answered) {
        return NotReached("관리자 권한으로 실행한 IP Tarnelo의 응답을 받지 못했습니다.", 0);
    }
    return {ElevatedRun::Kind::Answered, std::move(answer), {}};
}

int ServeElevatedJob(std::wstring_view token, JobHandler handler) {
    if (!IsPipeToken(token)) {
        return kCopyBadToken;
    }
    const std::wstring name = kPipePrefix + std::wstring(token);
    // Identification only: the pipe's server may learn who we are but never act as us.
    unique_hfile pipe;
    // The one instance may be taken for a moment by someone the server then lets go.
    for (int tries = 0; tries < 5 && !pipe; ++tries) {
        pipe.reset(::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr));
        if (!pipe && (::GetLastError() != ERROR_PIPE_BUSY || !::WaitNamedPipeW(name.c_str(), 2000))) {
            break;
        }
    }
    if (!pipe) {
        return kCopyNoPipe;
    }
    // Only the program that started this copy may hand it a job: a pipe of that name served by anyone else (who
    // learnt the token from the command line and was quicker) is left alone.
    ULONG server = 0;
    const DWORD parent = ParentProcessId();
    if (parent == 0 || !::GetNamedPipeServerProcessId(pipe.get(), &server) || server != parent) {
        return kCopyStrangeServer;
    }
    unsigned char length[4] = {};
    std::string job;
    {
        // A server that connects and sends nothing does not hold the copy.
        PipeIo io(pipe.get(), ::GetTickCount64() + kJobReadTimeout);
        if (!io.Ready() || !io.Read(length, 4) || LengthOf(length) > kMaxMessage) {
            return kCopyNoJob;
        }
        job.resize(LengthOf(length));
        if (!job.empty() && !io.Read(job.data(), static_cast<DWORD>(job.size()))) {
            return kCopyNoJob;
        }
    }
    const std::string answer = handler(job);
    const auto size = static_cast<std::uint32_t>(answer.size());
    const unsigned char answerLength[4] = {static_cast<unsigned char>(size), static_cast<unsigned char>(size >> 8),
                                           static_cast<unsigned char>(size >> 16),
                                           static_cast<unsigned char>(size >> 24)};
    PipeIo io(pipe.get(), ::GetTickCount64() + kAnswerWriteTimeout);
    if (!io.Ready() || !io.Write(answerLength, 4) || (size > 0 && !io.Write(answer.data(), size))) {
        return kCopyAnswerLost;
    }
    ::FlushFileBuffers(pipe.get());
    return 0;
}

} // namespace tarnelo::win32
