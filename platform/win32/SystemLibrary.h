#pragma once

// Libraries come from the system folder only. A program's own folder is where a download or a shared tools folder
// puts it, and anyone who can write there could leave a DLL of a system library's name beside it; the elevated copy
// is the same program, so such a DLL would run as administrator. The entry restricts the search first thing, and
// every library the program loads later is loaded from the system folder by name.

#include <windows.h>

namespace tarnelo::win32 {

// Restricts the search for every later load of this process (the program's own loads, the delay-loaded system
// libraries, and what they load in turn) to the system folder. Where the system lacks SetDefaultDllDirectories
// (Windows 7 without its update), at least the current directory leaves the search. The first statement of every
// program's entry.
void RestrictLibrarySearch() noexcept;

// A library of the system folder, loaded (or found loaded) by its file name; null when it cannot be had.
HMODULE LoadSystemLibrary(const wchar_t* library);

// The function, or null when the library or the function cannot be had. Libraries that only some runs need
// (starting an elevated copy, reading a command line) are loaded the first time they are asked for, and stay
// loaded.
template <typename Function> Function* SystemFunction(const wchar_t* library, const char* name) {
    const HMODULE module = LoadSystemLibrary(library);
    // Through a pointer to a function without parameters, the type a function's address is cast by.
    return module != nullptr ? reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)))
                             : nullptr;
}

} // namespace tarnelo::win32
