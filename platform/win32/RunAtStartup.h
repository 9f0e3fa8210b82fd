#pragma once

// "Windows 시작 시 실행": the value "IP Tarnelo" in the current user's Run key, which starts the program with only
// its notification-area icon ("<exe>" /tray) when the user signs in.

#include <string>

namespace tarnelo::win32 {

enum class StartupEntry {
    None,        // no value
    ThisProgram, // it starts this executable
    Other,       // it starts another copy, or is not what this program writes
};

// The command the value holds for an executable: its path in double quotes, then /tray.
std::wstring StartupCommand(const std::wstring& executable);

StartupEntry ReadStartupEntry(const std::wstring& executable);

// Writes the value for this executable (in place of another copy's), or removes it. Throws a Failure with
// the message for the user when the registry refuses.
void SetStartupEntry(bool run, const std::wstring& executable);

} // namespace tarnelo::win32
