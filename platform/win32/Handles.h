#pragma once

// Owned Win32 handles: each is owned from the call that creates it, copies are deleted, moves allowed.

#include <windows.h>

#include <commctrl.h>
#include <uxtheme.h>

// For the ICMP and LAN Manager closers; each of these headers needs the one before it.
#include <ipexport.h>

#include <icmpapi.h>

#include <lmcons.h>

#include <lmapibuf.h>

#include <utility>

namespace tarnelo::win32 {

template <typename T, auto Close, T Invalid = T{}> class UniqueHandle {
public:
    UniqueHandle() noexcept = default;
    explicit UniqueHandle(T handle) noexcept : handle_(handle) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        reset(other.release());
        return *this;
    }
    ~UniqueHandle() { reset(); }

    T get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != Invalid; }

    T release() noexcept { return std::exchange(handle_, Invalid); }
    void reset(T handle = Invalid) noexcept {
        if (handle_ != Invalid) {
            Close(handle_);
        }
        handle_ = handle;
    }
    // For out-parameters of the API: frees what is held and hands out the slot.
    T* put() noexcept {
        reset();
        return &handle_;
    }

private:
    T handle_ = Invalid;
};

namespace detail {
inline void CloseKernelHandle(HANDLE h) noexcept {
    ::CloseHandle(h);
}
inline void CloseRegKey(HKEY h) noexcept {
    ::RegCloseKey(h);
}
inline void DeleteGdiObject(HGDIOBJ h) noexcept {
    ::DeleteObject(h);
}
inline void DeleteMemoryDC(HDC h) noexcept {
    ::DeleteDC(h);
}
inline void DestroyIconHandle(HICON h) noexcept {
    ::DestroyIcon(h);
}
inline void DestroyMenuHandle(HMENU h) noexcept {
    ::DestroyMenu(h);
}
inline void FreeLibraryModule(HMODULE h) noexcept {
    ::FreeLibrary(h);
}
inline void DestroyWindowHandle(HWND h) noexcept {
    ::DestroyWindow(h);
}
inline void DestroyImageList(HIMAGELIST h) noexcept {
    ::ImageList_Destroy(h);
}
inline void CloseTheme(HTHEME h) noexcept {
    ::CloseThemeData(h);
}
inline void CloseIcmp(HANDLE h) noexcept {
    ::IcmpCloseHandle(h);
}
inline void FreeNetApiBuffer(LPBYTE p) noexcept {
    ::NetApiBufferFree(p);
}
} // namespace detail

using unique_handle = UniqueHandle<HANDLE, detail::CloseKernelHandle>;
using unique_hkey = UniqueHandle<HKEY, detail::CloseRegKey>;
using unique_hfont = UniqueHandle<HFONT, detail::DeleteGdiObject>;
using unique_hbitmap = UniqueHandle<HBITMAP, detail::DeleteGdiObject>;
using unique_hbrush = UniqueHandle<HBRUSH, detail::DeleteGdiObject>;
using unique_hpen = UniqueHandle<HPEN, detail::DeleteGdiObject>;
using unique_hdc = UniqueHandle<HDC, detail::DeleteMemoryDC>;
using unique_hicon = UniqueHandle<HICON, detail::DestroyIconHandle>;
using unique_hmenu = UniqueHandle<HMENU, detail::DestroyMenuHandle>;
using unique_hmodule = UniqueHandle<HMODULE, detail::FreeLibraryModule>;
using unique_hwnd = UniqueHandle<HWND, detail::DestroyWindowHandle>;
using unique_himagelist = UniqueHandle<HIMAGELIST, detail::DestroyImageList>;
using unique_htheme = UniqueHandle<HTHEME, detail::CloseTheme>;
// IcmpCreateFile fails with INVALID_HANDLE_VALUE: keep only a handle that opened.
using unique_icmp = UniqueHandle<HANDLE, detail::CloseIcmp>;
// A buffer the LAN Manager functions allocated.
using unique_netapi_buffer = UniqueHandle<LPBYTE, detail::FreeNetApiBuffer>;

// Selects an object into a device context and puts the old one back when it goes out of scope.
class SelectObjectGuard {
public:
    SelectObjectGuard(HDC dc, HGDIOBJ object) noexcept : dc_(dc), old_(::SelectObject(dc, object)) {}
    SelectObjectGuard(const SelectObjectGuard&) = delete;
    SelectObjectGuard& operator=(const SelectObjectGuard&) = delete;
    ~SelectObjectGuard() {
        if (old_ != nullptr && old_ != HGDI_ERROR) {
            ::SelectObject(dc_, old_);
        }
    }

private:
    HDC dc_;
    HGDIOBJ old_;
};

} // namespace tarnelo::win32
