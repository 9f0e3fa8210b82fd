#pragma once

// The number of GDI objects this process holds, for leak checks. GetGuiResources would say it, but Wine 8 does not
// implement it (it returns 0, so a check built on it could never fail). Every process has the system's GDI handle
// table mapped in, found through the PEB; a slot in use carries the object's type, a free one type 0.

#include <windows.h>

#include <winternl.h>

#include <cstddef>
#include <cstdint>

namespace tarnelo::gdi_count {

struct HandleEntry {
    std::uint64_t object;
    std::uint16_t processId;
    std::uint16_t count;
    std::uint16_t unique; // the top half of the handle's value
    std::uint8_t type;
    std::uint8_t flags;
    std::uint64_t user;
};
static_assert(sizeof(HandleEntry) == 24);

constexpr std::size_t kHandleSlots = 0x10000;
constexpr std::size_t kPebGdiSharedHandleTable = 0xF8; // 64-bit PEB

inline const HandleEntry* HandleTable() {
    const auto* peb = reinterpret_cast<const std::byte*>(NtCurrentTeb()->ProcessEnvironmentBlock);
    return *reinterpret_cast<const HandleEntry* const*>(peb + kPebGdiSharedHandleTable);
}

// -1 when the table cannot be found.
inline int CountGdiObjects() {
    const HandleEntry* table = HandleTable();
    if (table == nullptr) {
        return -1;
    }
    int count = 0;
    for (std::size_t i = 0; i < kHandleSlots; ++i) {
        if (table[i].type != 0) {
            ++count;
        }
    }
    return count;
}

} // namespace tarnelo::gdi_count
