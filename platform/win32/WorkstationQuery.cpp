#include "platform/win32/WorkstationQuery.h"

#include "platform/win32/Handles.h"
#include "platform/win32/Utf16.h"

// lmapibuf.h needs lmcons.h before it.
#include <lmcons.h>

#include <lmapibuf.h>
#include <lmerr.h>
#include <lmwksta.h>

namespace tarnelo::win32 {

namespace {

// A buffer the LAN Manager functions allocated.
using unique_netapi_buffer = UniqueHandle<LPBYTE, &::NetApiBufferFree>;

std::string TextOf(const wchar_t* text) {
    return text != nullptr ? Narrow(text) : std::string();
}

} // namespace

std::optional<WorkstationInfo> WorkstationQuery::GetInfo(const std::string& serverName) {
    std::wstring server = Widen(serverName);
    LPBYTE buffer = nullptr;
    if (::NetWkstaGetInfo(server.data(), 100, &buffer) != NERR_Success) {
        // The buffer is the caller's only after a successful query.
        return std::nullopt;
    }
    const unique_netapi_buffer owned(buffer);
    if (buffer == nullptr) {
        return std::nullopt;
    }
    const auto* record = reinterpret_cast<const WKSTA_INFO_100*>(buffer);
    WorkstationInfo info;
    info.platformId = record->wki100_platform_id;
    info.computerName = TextOf(record->wki100_computername);
    info.langroup = TextOf(record->wki100_langroup);
    info.versionMajor = record->wki100_ver_major;
    info.versionMinor = record->wki100_ver_minor;
    return info;
}

} // namespace tarnelo::win32
