#include "platform/win32/OutputPipe.h"

#include "platform/win32/RandomToken.h"

#include <algorithm>
#include <string>
#include <utility>

namespace tarnelo::win32 {

namespace {

// After the program has ended, the longest wait for output already in the pipe to be handed over.
constexpr DWORD kDrainTimeout = 500;

HANDLE NullIfInvalid(HANDLE handle) noexcept {
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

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
    unique_handle event_;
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

} // namespace

bool CreateOutputPipe(OutputPipe& pipe) {
    std::wstring name;
    // A name nobody can guess, so that nobody can create it first and read what the program prints, or feed it
    // their own; and a name that is taken all the same is never joined, thanks to FILE_FLAG_FIRST_PIPE_INSTANCE.
    for (int attempt = 0; attempt < 8 && !pipe.read; ++attempt) {
        const std::wstring token = RandomToken();
        if (token.empty()) {
            return false;
        }
        name = L"\\\\.\\pipe\\tarnelo-run-" + token;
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

bool WaitReading(HANDLE process, HANDLE pipe, DWORD timeout, std::string& bytes) {
    PipeReader reader(pipe);
    const bool ended = WaitReading(process, reader, timeout);
    bytes = std::move(reader.Bytes());
    return ended;
}

} // namespace tarnelo::win32
