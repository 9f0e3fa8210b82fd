#include "controls/util/ZelWinUtils.h"

#include "platform/win32/Handles.h"
#include "platform/win32/Utf16.h"

#include <shlwapi.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

namespace tarnelo {

namespace {

// Enough for any message of netsh; a chattier program is read to its end but not kept.
constexpr std::size_t kMaxKeptOutput = 64 * 1024;
// After the program has ended, the longest wait for output already in the pipe to be handed over.
constexpr DWORD kDrainTimeout = 500;

HANDLE NullIfInvalid(HANDLE handle) noexcept {
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

// Console programs write in the OEM code page when their output is not a console.
std::string DecodeConsoleText(const std::string& bytes) {
    return win32::Narrow(win32::DecodeCodePage(bytes, ::GetOEMCP()));
}

// The child's stdout and stderr: one pipe whose read end is ours and overlapped, so that a single thread can wait
// for the process and read at once without either side blocking the other.
struct OutputPipe {
    win32::unique_handle read;
    win32::unique_handle write; // inheritable
    win32::unique_handle input; // inheritable NUL device, the child's stdin
};

bool CreateOutputPipe(OutputPipe& pipe) {
    static std::atomic<unsigned> serial{0};
    std::wstring name;
    // A name that is taken (by a program of an earlier process with the same id, still holding its end) is
    // never joined, thanks to FILE_FLAG_FIRST_PIPE_INSTANCE; the next number is tried instead.
    for (int attempt = 0; attempt < 8 && !pipe.read; ++attempt) {
        name = L"\\\\.\\pipe\\tarnelo-run-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
               std::to_wstring(serial.fetch_add(1));
        pipe.read.reset(NullIfInvalid(
            ::CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                               PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 0,
                               64 * 1024, 0, nullptr)));
        if (!pipe.read && ::GetLastError() != ERROR_ACCESS_DENIED && ::GetLastError() != ERROR_PIPE_BUSY) {
            return false;
        }
    }
    if (!pipe.read) {
        return false;
    }
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    pipe.write.reset(NullIfInvalid(
        ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, &inheritable, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
    pipe.input.reset(NullIfInvalid(::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
    return pipe.write && pipe.input;
}

// Only the two pipe handles go to the child, not every inheritable handle the program happens to hold.
class InheritList {
public:
    InheritList() = default;
    InheritList(const InheritList&) = delete;
    InheritList& operator=(const InheritList&) = delete;
    ~InheritList() {
        if (list_ != nullptr) {
            ::DeleteProcThreadAttributeList(list_);
        }
    }

    bool Init(HANDLE* handles, std::size_t count) {
        SIZE_T size = 0;
        ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        storage_.resize(size);
        auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.data());
        if (!::InitializeProcThreadAttributeList(list, 1, 0, &size)) {
            return false;
        }
        list_ = list;
        return ::UpdateProcThreadAttribute(list_, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles, count * sizeof(HANDLE),
                                           nullptr, nullptr) != FALSE;
    }
    LPPROC_THREAD_ATTRIBUTE_LIST get() const noexcept { return list_; }

private:
    std::vector<unsigned char> storage_;
    LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
};

// Overlapped reads from the pipe into a string, one read in flight at a time.
class PipeReader {
public:
    explicit PipeReader(HANDLE pipe) : pipe_(pipe), event_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        done_ = !event_;
        Pump();
    }
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;
    // The kernel writes into buffer_ and overlapped_ until the read is cancelled and has completed.
    ~PipeReader() { Cancel(); }

    bool Active() const noexcept { return pending_; }
    HANDLE Event() const noexcept { return event_.get(); }
    HANDLE Pipe() const noexcept { return pipe_; }

    // The event is set: take the finished read and start the next.
    void Completed() {
        DWORD count = 0;
        if (::GetOverlappedResult(pipe_, &overlapped_, &count, FALSE) || ::GetLastError() == ERROR_MORE_DATA) {
            Keep(count);
        } else if (::GetLastError() == ERROR_IO_INCOMPLETE) {
            return; // still in flight: the buffer stays the kernel's
        } else {
            done_ = true; // the writers are gone (ERROR_BROKEN_PIPE) or the pipe failed
        }
        pending_ = false;
        Pump();
    }

    void Cancel() noexcept {
        if (pending_) {
            ::CancelIoEx(pipe_, &overlapped_);
            DWORD count = 0;
            if (::GetOverlappedResult(pipe_, &overlapped_, &count, TRUE)) {
                Keep(count);
            }
            pending_ = false;
        }
        done_ = true;
    }

    std::string& Bytes() noexcept { return bytes_; }

private:
    void Pump() {
        while (!done_ && !pending_) {
            overlapped_ = OVERLAPPED{};
            overlapped_.hEvent = event_.get();
            DWORD count = 0;
            if (::ReadFile(pipe_, buffer_, sizeof buffer_, &count, &overlapped_)) {
                Keep(count);
            } else if (::GetLastError() == ERROR_IO_PENDING) {
                pending_ = true;
            } else {
                done_ = true;
            }
        }
    }

    void Keep(DWORD count) noexcept {
        const std::size_t room = kMaxKeptOutput - std::min(kMaxKeptOutput, bytes_.size());
        bytes_.append(buffer_, std::min<std::size_t>(count, room));
    }

    HANDLE pipe_;
    win32::unique_handle event_;
    OVERLAPPED overlapped_{};
    char buffer_[4096];
    std::string bytes_;
    bool pending_ = false;
    bool done_ = false;
};

// Waits for the process while reading its output; true when it ended within the timeout.
bool WaitReading(HANDLE process, PipeReader& reader, DWORD timeout) {
    const ULONGLONG deadline = ::GetTickCount64() + timeout;
    bool ended = false;
    for (;;) {
        const ULONGLONG now = ::GetTickCount64();
        const DWORD left = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
        const HANDLE handles[2] = {process, reader.Event()};
        const DWORD result = ::WaitForMultipleObjects(reader.Active() ? 2 : 1, handles, FALSE, left);
        if (result == WAIT_OBJECT_0 + 1) {
            reader.Completed();
            continue;
        }
        ended = result == WAIT_OBJECT_0;
        break;
    }
    if (ended) {
        // All it wrote is in the pipe now. The end of the stream may come much later, or never: whatever the
        // program started (its console host, say) can hold the writing end on. So take what is there and stop.
        const ULONGLONG drainEnd = ::GetTickCount64() + kDrainTimeout;
        while (reader.Active() && ::GetTickCount64() < drainEnd) {
            if (::WaitForSingleObject(reader.Event(), 0) == WAIT_OBJECT_0) {
                reader.Completed();
                continue;
            }
            DWORD available = 0;
            if (!::PeekNamedPipe(reader.Pipe(), nullptr, 0, nullptr, &available, nullptr) || available == 0) {
                break;
            }
            ::WaitForSingleObject(reader.Event(), 50);
        }
    }
    // A read that finished meanwhile is kept.
    reader.Cancel();
    return ended;
}

ProcessOutcome NotStarted(DWORD error) {
    ProcessOutcome outcome;
    outcome.kind = ProcessOutcome::Kind::NotStarted;
    outcome.systemError = error;
    return outcome;
}

} // namespace

ProcessOutcome RunProcess(std::wstring_view commandLine, const RunOptions& options) {
    if (commandLine.size() >= kMaxCommandLine) {
        ProcessOutcome outcome;
        outcome.kind = ProcessOutcome::Kind::TooLong;
        return outcome;
    }
    // CreateProcessW may write into the command line, so it gets a copy of its own, terminated, sized to fit.
    std::wstring buffer(commandLine);

    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof(STARTUPINFOW);
    startup.StartupInfo.dwFlags = STARTF_USESHOWWINDOW;
    startup.StartupInfo.wShowWindow = options.showMode;
    DWORD flags = options.creationFlags;
    BOOL inherit = FALSE;

    const bool capture = options.captureOutput && !options.detach;
    OutputPipe pipe;
    // The attribute list points into this array until CreateProcessW has read it.
    HANDLE inherited[2] = {nullptr, nullptr};
    InheritList inheritList;
    if (capture) {
        if (!CreateOutputPipe(pipe)) {
            return NotStarted(::GetLastError());
        }
        inherited[0] = pipe.write.get();
        inherited[1] = pipe.input.get();
        if (!inheritList.Init(inherited, 2)) {
            return NotStarted(::GetLastError());
        }
        startup.StartupInfo.cb = sizeof(STARTUPINFOEXW);
        startup.StartupInfo.dwFlags |= STARTF_USESTDHANDLES;
        startup.StartupInfo.hStdInput = pipe.input.get();
        startup.StartupInfo.hStdOutput = pipe.write.get();
        startup.StartupInfo.hStdError = pipe.write.get();
        startup.lpAttributeList = inheritList.get();
        flags |= EXTENDED_STARTUPINFO_PRESENT;
        inherit = TRUE;
    }

    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, inherit, flags, nullptr, nullptr,
                          &startup.StartupInfo, &info)) {
        return NotStarted(::GetLastError());
    }
    win32::unique_handle process(info.hProcess);
    win32::unique_handle thread(info.hThread);
    // Only the child may hold the writing end now, so that the stream ends when it does.
    pipe.write.reset();
    pipe.input.reset();

    ProcessOutcome outcome;
    outcome.kind = ProcessOutcome::Kind::StillRunning;
    outcome.exitCode = STILL_ACTIVE;
    if (options.detach) {
        return outcome;
    }

    bool ended = false;
    if (capture) {
        PipeReader reader(pipe.read.get());
        ended = WaitReading(process.get(), reader, options.timeout);
        outcome.output = DecodeConsoleText(reader.Bytes());
    } else {
        ended = ::WaitForSingleObject(process.get(), options.timeout) == WAIT_OBJECT_0;
    }
    if (ended) {
        DWORD code = 0;
        outcome.kind = ProcessOutcome::Kind::Exited;
        outcome.exitCode = ::GetExitCodeProcess(process.get(), &code) ? code : 0;
    }
    return outcome;
}

DWORD RunAndWait(std::string_view commandLine, WORD showMode, DWORD timeout) {
    RunOptions options;
    options.showMode = showMode;
    options.timeout = timeout;
    const ProcessOutcome outcome = RunProcess(win32::Widen(commandLine), options);
    switch (outcome.kind) {
    case ProcessOutcome::Kind::Exited:
        return outcome.exitCode;
    case ProcessOutcome::Kind::StillRunning:
        return STILL_ACTIVE;
    case ProcessOutcome::Kind::NotStarted:
    case ProcessOutcome::Kind::TooLong:
        break;
    }
    return 0;
}

bool ComCtl6Available() {
    // The module this process's activation context resolves the name to: version 6 only under a manifest that
    // asks for it.
    HMODULE module = ::GetModuleHandleW(L"comctl32.dll");
    win32::unique_hmodule loaded;
    if (module == nullptr) {
        loaded.reset(::LoadLibraryW(L"comctl32.dll"));
        module = loaded.get();
    }
    if (module == nullptr) {
        return false;
    }
    const auto getVersion =
        reinterpret_cast<DLLGETVERSIONPROC>(reinterpret_cast<void (*)()>(::GetProcAddress(module, "DllGetVersion")));
    if (getVersion == nullptr) {
        return false;
    }
    DLLVERSIONINFO version{};
    version.cbSize = sizeof version;
    if (FAILED(getVersion(&version))) {
        return false;
    }
    return version.dwMajorVersion >= 6;
}

} // namespace tarnelo
