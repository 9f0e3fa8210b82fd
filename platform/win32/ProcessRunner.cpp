#include "platform/win32/ProcessRunner.h"

#include "platform/win32/Handles.h"
#include "platform/win32/OutputPipe.h"
#include "platform/win32/SystemError.h"
#include "platform/win32/Utf16.h"
#include "text/ToolOutput.h"

#include <algorithm>
#include <cwchar>
#include <vector>

namespace tarnelo::win32 {

namespace {

using Kind = ProcessOutcome::Kind;

ProcessOutcome Outcome(Kind kind, DWORD systemError = 0) {
    ProcessOutcome outcome;
    outcome.kind = kind;
    outcome.systemError = systemError;
    // Why it did not start, in the system's words, for the message.
    if (kind == Kind::NotStarted && systemError != 0) {
        outcome.output = SystemErrorText(systemError);
    }
    if (kind == Kind::StillRunning) {
        outcome.exitCode = STILL_ACTIVE;
    }
    return outcome;
}

// Console programs write in the OEM code page when their output is not a console, unless they write UTF-16.
std::string DecodeConsoleText(const std::string& bytes) {
    return DecodeToolOutput(bytes, [](std::string_view oem) { return Narrow(DecodeCodePage(oem, ::GetOEMCP())); });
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

struct Started {
    unique_handle process; // empty when nothing started
    DWORD error = 0;       // the system's reason then
};

// Creates the process with the options' show mode and flags; with a pipe, the child's stdin is the NUL device and
// its stdout and stderr the pipe's writing end, and it inherits those two handles alone.
Started StartProcess(std::wstring_view commandLine, const RunOptions& options, const OutputPipe* pipe) {
    // CreateProcessW may write into the command line, so it gets a copy of its own, terminated, sized to fit.
    std::wstring buffer(commandLine);

    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof(STARTUPINFOW);
    startup.StartupInfo.dwFlags = STARTF_USESHOWWINDOW;
    startup.StartupInfo.wShowWindow = options.showMode;
    DWORD flags = options.creationFlags;

    // The attribute list points into this array until CreateProcessW has read it.
    HANDLE inherited[2] = {nullptr, nullptr};
    InheritList inheritList;
    if (pipe != nullptr) {
        inherited[0] = pipe->write.get();
        inherited[1] = pipe->input.get();
        if (!inheritList.Init(inherited, 2)) {
            return {unique_handle(), ::GetLastError()};
        }
        startup.StartupInfo.cb = sizeof(STARTUPINFOEXW);
        startup.StartupInfo.dwFlags |= STARTF_USESTDHANDLES;
        startup.StartupInfo.hStdInput = pipe->input.get();
        startup.StartupInfo.hStdOutput = pipe->write.get();
        startup.StartupInfo.hStdError = pipe->write.get();
        startup.lpAttributeList = inheritList.get();
        flags |= EXTENDED_STARTUPINFO_PRESENT;
    }

    PROCESS_INFORMATION info{};
    const wchar_t* application = options.application.empty() ? nullptr : options.application.c_str();
    const wchar_t* folder = options.currentDirectory.empty() ? nullptr : options.currentDirectory.c_str();
    void* environment = nullptr;
    std::wstring environmentCopy = options.environment;
    if (!environmentCopy.empty()) {
        environment = environmentCopy.data();
        flags |= CREATE_UNICODE_ENVIRONMENT;
    }
    if (!::CreateProcessW(application, buffer.data(), nullptr, nullptr, pipe != nullptr ? TRUE : FALSE, flags,
                          environment, folder, &startup.StartupInfo, &info)) {
        return {unique_handle(), ::GetLastError()};
    }
    const unique_handle thread(info.hThread);
    return {unique_handle(info.hProcess), 0};
}

// Waits for the process, reading the pipe meanwhile when there is one, and tells what became of it.
ProcessOutcome WaitForProcess(HANDLE process, HANDLE pipe, DWORD timeout) {
    ProcessOutcome outcome = Outcome(Kind::StillRunning);
    bool ended = false;
    if (pipe != nullptr) {
        std::string bytes;
        ended = WaitReading(process, pipe, timeout, bytes);
        outcome.output = DecodeConsoleText(bytes);
    } else {
        ended = ::WaitForSingleObject(process, timeout) == WAIT_OBJECT_0;
    }
    if (ended) {
        DWORD code = 0;
        outcome.kind = Kind::Exited;
        outcome.exitCode = ::GetExitCodeProcess(process, &code) ? code : 0;
    }
    return outcome;
}

} // namespace

ProcessOutcome RunProcess(std::wstring_view commandLine, const RunOptions& options) {
    if (commandLine.size() >= kMaxCommandLine) {
        return Outcome(Kind::TooLong);
    }
    const bool capture = options.captureOutput && !options.detach;
    OutputPipe pipe;
    if (capture && !CreateOutputPipe(pipe)) {
        return Outcome(Kind::NotStarted, ::GetLastError());
    }
    const Started started = StartProcess(commandLine, options, capture ? &pipe : nullptr);
    if (!started.process) {
        return Outcome(Kind::NotStarted, started.error);
    }
    // Only the child may hold the writing end now, so that the stream ends when it does.
    pipe.write.reset();
    pipe.input.reset();
    if (options.detach) {
        return Outcome(Kind::StillRunning);
    }
    return WaitForProcess(started.process.get(), pipe.read.get(), options.timeout);
}

std::wstring SystemFolder() {
    wchar_t folder[MAX_PATH] = L"";
    const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

std::wstring SystemToolEnvironment() {
    const std::wstring system = SystemFolder();
    wchar_t windows[MAX_PATH] = L"";
    const UINT length = ::GetSystemWindowsDirectoryW(windows, MAX_PATH);
    std::wstring block;
    const wchar_t* strings = ::GetEnvironmentStringsW();
    if (strings != nullptr) {
        for (const wchar_t* entry = strings; *entry != L'\0'; entry += std::wcslen(entry) + 1) {
            if (::CompareStringOrdinal(entry, std::min<int>(5, static_cast<int>(std::wcslen(entry))), L"PATH=", 5,
                                       TRUE) != CSTR_EQUAL) {
                block.append(entry).push_back(L'\0');
            }
        }
        ::FreeEnvironmentStringsW(const_cast<wchar_t*>(strings));
    }
    std::wstring path = L"PATH=" + system;
    if (length > 0 && length < MAX_PATH) {
        path += L';' + std::wstring(windows, length);
    }
    path += L';' + system + L"\\Wbem";
    block.append(path).push_back(L'\0');
    block.push_back(L'\0');
    return block;
}

RunOptions ProcessRunner::HiddenOptions(const std::string& tool) const {
    RunOptions options;
    options.showMode = SW_HIDE;
    // No console window at all: a console host may show its window whatever the show mode asks.
    options.creationFlags = NORMAL_PRIORITY_CLASS | CREATE_NO_WINDOW;
    options.timeout = timeout_;
    options.application = toolFolder_ + L'\\' + Widen(tool);
    options.currentDirectory = SystemFolder();
    options.environment = SystemToolEnvironment();
    return options;
}

ProcessOutcome ProcessRunner::RunHidden(const std::string& tool, const std::string& commandLine) {
    if (toolFolder_.empty()) {
        return Outcome(Kind::NotStarted, ERROR_PATH_NOT_FOUND); // never a search in other folders
    }
    RunOptions options = HiddenOptions(tool);
    options.captureOutput = true;
    return RunProcess(Widen(commandLine), options);
}

bool ProcessRunner::StartHidden(const std::string& tool, const std::string& commandLine) {
    if (toolFolder_.empty()) {
        return false;
    }
    RunOptions options = HiddenOptions(tool);
    options.detach = true;
    return RunProcess(Widen(commandLine), options).kind == Kind::StillRunning;
}

} // namespace tarnelo::win32
