// A DLL that only tells that it was loaded: on attach it appends its own full path and a line break to
// %TARNELO_MARKER_LOG%. The DLL search tests plant copies of it beside a program under the names of system
// libraries; the program must never load one.
#include <windows.h>

#include <string>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) {
        return TRUE;
    }
    wchar_t log[MAX_PATH] = L"";
    const DWORD logLength = GetEnvironmentVariableW(L"TARNELO_MARKER_LOG", log, MAX_PATH);
    wchar_t self[MAX_PATH] = L"";
    const DWORD selfLength = GetModuleFileNameW(instance, self, MAX_PATH);
    if (logLength == 0 || logLength >= MAX_PATH || selfLength == 0 || selfLength >= MAX_PATH) {
        return TRUE;
    }
    const std::wstring line = std::wstring(self, selfLength) + L"\n";
    const HANDLE file = CreateFileW(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(file, line.data(), static_cast<DWORD>(line.size() * sizeof(wchar_t)), &written, nullptr);
        CloseHandle(file);
    }
    return TRUE;
}
