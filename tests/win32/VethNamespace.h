#pragma once

// The veth pair that scripts/lib/wine-tests --veth puts into the test's network namespace: 192.0.2.10/24 on one
// end, a default route through 192.0.2.1 (nothing is ever sent there). TARNELO_VETH_ADAPTER names that adapter's
// GUID as Wine gives it; the wrapper adds or removes 192.0.2.11/24 on request, as this process runs without the
// rights to change the namespace.

#include "platform/win32/Utf16.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tarnelo::veth {

inline std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The veth adapter's GUID, "{0000000N-0000-0000-0000-4E6574446576}"; empty outside the veth run.
inline std::string AdapterGuid() {
    return Environment("TARNELO_VETH_ADAPTER");
}

// Asks the wrapper to add ("add") or remove ("del") 192.0.2.11/24 and waits until it has.
inline void ChangeNamespace(const char* what) {
    using namespace std::chrono_literals;
    const std::filesystem::path folder = L"Z:" + win32::Widen(Environment("TARNELO_NET_REQUESTS"));
    const auto request = folder / L"request";
    { std::ofstream(folder / L"request.new") << what << '\n'; }
    std::filesystem::rename(folder / L"request.new", request);
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (std::filesystem::exists(request) && std::chrono::steady_clock::now() < until) {
        ::Sleep(20);
    }
    ASSERT_FALSE(std::filesystem::exists(request)) << "the wrapper did not " << what << " the address";
}

} // namespace tarnelo::veth
