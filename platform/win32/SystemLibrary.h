#pragma once

// Functions of system libraries that only some runs need (starting an elevated copy, reading a command line). A
// library imported by the program is loaded at every start, and shell32 and ole32 cost more to load than the
// window does; these are loaded from the system folder the first time they are asked for, and stay loaded.

#include <windows.h>

#include <string>

namespace tarnelo::win32 {

// The function, or null when the library or the function cannot be had.
template <typename Function> Function* SystemFunction(const wchar_t* library, const char* name) {
    wchar_t folder[MAX_PATH] = L"";
    const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return nullptr;
    }
    const std::wstring path = std::wstring(folder, length) + L'\\' + library;
    HMODULE module = ::GetModuleHandleW(path.c_str());
    if (module == nullptr) {
        module = ::LoadLibraryW(path.c_str());
    }
    // Through a pointer to a function without parameters, the type a function's address is cast by.
    return module != nullptr ? reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)))
                             : nullptr;
}

} // namespace tarnelo::win32
