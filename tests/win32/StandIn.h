#pragma once

// The stand-in program of tools/standin.cpp as the tests drive it: where it lies, how to instruct it, and what
// it recorded of each start.

#include "platform/win32/Handles.h"
#include "platform/win32/Utf16.h"
#include "win32/ScratchData.h"

#include <windows.h>

#include <string>
#include <vector>

namespace tarnelo::standin {

// The folder of the running test program, with a closing backslash; the stand-ins are built into it.
inline std::wstring TestDir() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

// A program of the test folder as the first token of a command line (UTF-8).
inline std::string Program(const wchar_t* name) {
    std::string quoted(1, '"');
    quoted += win32::Narrow(TestDir() + name);
    quoted += '"';
    return quoted;
}

struct Record {
    DWORD pid = 0;
    DWORD flags = 0; // STARTUPINFO.dwFlags as the program saw them
    DWORD show = 0;  // STARTUPINFO.wShowWindow
    std::string currentDirectory;
    std::string path; // its PATH
    std::string commandLine;
};

// Instructs the stand-ins through the environment, which every program started from here inherits, for as long as
// it lives; gives each test a log of its own.
class Environment {
public:
    Environment() { Set(L"TARNELO_STANDIN_LOG", log_.Get().wstring()); }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
    ~Environment() {
        for (const wchar_t* name : {L"TARNELO_STANDIN_LOG", L"TARNELO_STANDIN_EXIT", L"TARNELO_STANDIN_SLEEP",
                                    L"TARNELO_STANDIN_STDOUT", L"TARNELO_STANDIN_STDERR", L"TARNELO_STANDIN_FLOOD",
                                    L"TARNELO_STANDIN_SAY_PATH", L"TARNELO_STANDIN_LOAD"}) {
            ::SetEnvironmentVariableW(name, nullptr);
        }
    }

    void Set(const wchar_t* name, const std::wstring& value) { ::SetEnvironmentVariableW(name, value.c_str()); }

    // One record per start, in the order the programs started.
    std::vector<Record> Records() const {
        std::vector<Record> records;
        const win32::unique_hfile file(::CreateFileW(log_.Get().c_str(), GENERIC_READ,
                                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                                     FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            return records;
        }
        std::string text;
        char buffer[4096];
        DWORD count = 0;
        while (::ReadFile(file.get(), buffer, sizeof buffer, &count, nullptr) && count > 0) {
            text.append(buffer, count);
        }
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = text.find('\n', start);
            if (end == std::string::npos) {
                break; // a record still being written
            }
            const std::string line = text.substr(start, end - start);
            const std::size_t a = line.find('\t');
            const std::size_t b = line.find('\t', a + 1);
            const std::size_t c = line.find('\t', b + 1);
            const std::size_t d = line.find('\t', c + 1);
            const std::size_t e = line.find('\t', d + 1);
            records.push_back({static_cast<DWORD>(std::stoul(line.substr(0, a))),
                               static_cast<DWORD>(std::stoul(line.substr(a + 1, b - a - 1))),
                               static_cast<DWORD>(std::stoul(line.substr(b + 1, c - b - 1))),
                               line.substr(c + 1, d - c - 1), line.substr(d + 1, e - d - 1), line.substr(e + 1)});
            start = end + 1;
        }
        return records;
    }

    // For programs that were started and not waited for.
    std::vector<Record> WaitForRecords(std::size_t count, DWORD timeout = 10000) const {
        const ULONGLONG deadline = ::GetTickCount64() + timeout;
        std::vector<Record> records = Records();
        while (records.size() < count && ::GetTickCount64() < deadline) {
            ::Sleep(20);
            records = Records();
        }
        return records;
    }

private:
    const scratch::Path log_{scratch::TempFileName(L"sti")}; // the stand-ins create it
};

// Ends a stand-in that a test left running on purpose; true when it was still running.
inline bool EndRunning(DWORD pid) {
    win32::unique_handle process(::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid));
    if (!process) {
        return false;
    }
    const bool running = ::WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
    ::TerminateProcess(process.get(), 1);
    ::WaitForSingleObject(process.get(), 5000);
    return running;
}

} // namespace tarnelo::standin
