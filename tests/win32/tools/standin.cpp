// A stand-in for the programs the tests start (built as exitwith.exe and as netsh.exe). It records how it was
// started, prints what it is told and exits with the code it is told:
//   exit code  the first argument when it is a number, else %TARNELO_STANDIN_EXIT%, else 0
//   sleep      the second argument (milliseconds) when it is a number, else %TARNELO_STANDIN_SLEEP%
//   record     appends "pid<TAB>dwFlags<TAB>wShowWindow<TAB>current directory<TAB>PATH<TAB>command line" (UTF-8)
//              to %TARNELO_STANDIN_LOG%
//   load       the library %TARNELO_STANDIN_LOAD% by its bare name, searched as the system searches by default
//   output     its own full path on stdout when %TARNELO_STANDIN_SAY_PATH% is set, then
//              %TARNELO_STANDIN_STDOUT% and %TARNELO_STANDIN_STDERR% in the OEM code page, or in UTF-16 LE
//              when %TARNELO_STANDIN_UTF16% is "bom" (stdout begins with the byte-order mark) or "plain", then
//              %TARNELO_STANDIN_FLOOD% bytes of 'x' on stdout
#include <windows.h>

#include <cwchar>
#include <cwctype>
#include <string>

namespace {

std::wstring Env(const wchar_t* name) {
    wchar_t buffer[4096];
    const DWORD length = GetEnvironmentVariableW(name, buffer, 4096);
    return length > 0 && length < 4096 ? std::wstring(buffer, length) : std::wstring();
}

bool IsNumber(const wchar_t* text) {
    if (text == nullptr || *text == L'\0') {
        return false;
    }
    for (; *text != L'\0'; ++text) {
        if (!std::iswdigit(*text)) {
            return false;
        }
    }
    return true;
}

std::string Encode(const std::wstring& text, UINT codePage) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

void Write(HANDLE handle, const std::string& bytes) {
    DWORD written = 0;
    if (!bytes.empty()) {
        WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
}

void Record() {
    const std::wstring log = Env(L"TARNELO_STANDIN_LOG");
    if (log.empty()) {
        return;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    wchar_t folder[MAX_PATH] = L"";
    const DWORD folderLength = GetCurrentDirectoryW(MAX_PATH, folder);
    const std::wstring line = std::to_wstring(GetCurrentProcessId()) + L"\t" + std::to_wstring(startup.dwFlags) +
                              L"\t" + std::to_wstring(startup.wShowWindow) + L"\t" +
                              std::wstring(folder, folderLength < MAX_PATH ? folderLength : 0) + L"\t" + Env(L"PATH") +
                              L"\t" + GetCommandLineW() + L"\n";
    const HANDLE file = CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        Write(file, Encode(line, CP_UTF8));
        CloseHandle(file);
    }
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    Record();
    if (const std::wstring library = Env(L"TARNELO_STANDIN_LOAD"); !library.empty()) {
        LoadLibraryW(library.c_str());
    }

    if (!Env(L"TARNELO_STANDIN_SAY_PATH").empty()) {
        wchar_t path[MAX_PATH] = L"";
        const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
        Write(GetStdHandle(STD_OUTPUT_HANDLE), Encode(std::wstring(path, length), CP_OEMCP));
    }
    const std::wstring utf16 = Env(L"TARNELO_STANDIN_UTF16");
    const auto encode = [&utf16](const std::wstring& text) {
        return utf16.empty() ? Encode(text, CP_OEMCP)
                             : std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    };
    Write(GetStdHandle(STD_OUTPUT_HANDLE),
          encode((utf16 == L"bom" ? L"\xFEFF" : L"") + Env(L"TARNELO_STANDIN_STDOUT")));
    Write(GetStdHandle(STD_ERROR_HANDLE), encode(Env(L"TARNELO_STANDIN_STDERR")));
    if (const std::wstring flood = Env(L"TARNELO_STANDIN_FLOOD"); IsNumber(flood.c_str())) {
        const std::string chunk(4096, 'x');
        for (long left = std::wcstol(flood.c_str(), nullptr, 10); left > 0; left -= 4096) {
            Write(GetStdHandle(STD_OUTPUT_HANDLE),
                  chunk.substr(0, static_cast<std::size_t>(left < 4096 ? left : 4096)));
        }
    }

    const std::wstring sleepEnv = Env(L"TARNELO_STANDIN_SLEEP");
    const wchar_t* sleep = argc > 2 && IsNumber(argv[2]) ? argv[2] : sleepEnv.c_str();
    if (IsNumber(sleep)) {
        Sleep(static_cast<DWORD>(std::wcstoul(sleep, nullptr, 10)));
    }

    const std::wstring exitEnv = Env(L"TARNELO_STANDIN_EXIT");
    const wchar_t* code = argc > 1 && IsNumber(argv[1]) ? argv[1] : exitEnv.c_str();
    return IsNumber(code) ? static_cast<int>(std::wcstoul(code, nullptr, 10)) : 0;
}
