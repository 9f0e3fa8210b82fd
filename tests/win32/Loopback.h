#pragma once

// Whether the test runs where the network is only loopback, read from the Linux side through Wine's drive Z:.

#include "platform/win32/Handles.h"

#include <windows.h>

#include <string>

namespace tarnelo::loopback {

// A file of the Linux side, through Wine's drive Z:; empty when it cannot be read.
inline std::string ReadHostFile(const wchar_t* path) {
    const win32::unique_hfile file(
        ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) {
        return {};
    }
    std::string text;
    char buffer[4096];
    DWORD count = 0;
    while (::ReadFile(file.get(), buffer, sizeof buffer, &count, nullptr) && count > 0) {
        text.append(buffer, count);
    }
    return text;
}

// True when the only network interface this process sees is loopback.
inline bool LoopbackOnly() {
    const std::string devices = ReadHostFile(LR"(Z:\proc\net\dev)");
    std::size_t interfaces = 0;
    for (std::size_t colon = devices.find(':'); colon != std::string::npos; colon = devices.find(':', colon + 1)) {
        const std::size_t start = devices.rfind('\n', colon) + 1;
        const std::string name = devices.substr(start, colon - start);
        if (name.find_first_not_of(' ') == std::string::npos || name.substr(name.find_first_not_of(' ')) != "lo") {
            return false;
        }
        ++interfaces;
    }
    return interfaces == 1;
}

} // namespace tarnelo::loopback
