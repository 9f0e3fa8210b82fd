#pragma once

// Owned Win32 handles: each is owned from the call that creates it, copies are deleted, moves allowed. One type
// per kind of handle, closed by the system function that releases that kind. Types for the handles of one
// subsystem only (the ICMP service, LAN Manager buffers) live beside their users.

#include <windows.h>

// The window's and the controls' own kinds (image lists, themes); both headers stand on windows.h alone.
#include <commctrl.h>
#include <uxtheme.h>

#include <utility>

namespace tarnelo::win32 {

template <typename T> constexpr T NullHandle() noexcept {
    return T{};
}
// Files and the kernel objects opened like them fail with INVALID_HANDLE_VALUE, not null.
inline HANDLE InvalidHandleValue() noexcept {
    return INVALID_HANDLE_VALUE;
}

template <typename T, auto Close, T (*Invalid)() noexcept = NullHandle<T>> class UniqueHandle {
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
    explicit operator bool() const noexcept { return handle_ != Invalid(); }

    T release() noexcept { return std::exchange(handle_, Invalid()); }
    void reset(T handle = Invalid()) noexcept {
        const T old = std::exchange(handle_, handle);
        if (old != Invalid()) {
            Close(old);
        }
    }
    // For out-parameters of the API: frees what is held and hands out the slot.
    T* put() noexcept {
        reset();
        return &handle_;
    }

private:
    T handle_ = Invalid();
};

// Kernel objects that fail with null (processes, threads, events) and files, which fail with INVALID_HANDLE_VALUE.
using unique_handle = UniqueHandle<HANDLE, &::CloseHandle>;
using unique_hfile = UniqueHandle<HANDLE, &::CloseHandle, InvalidHandleValue>;
using unique_hkey = UniqueHandle<HKEY, &::RegCloseKey>;
// A search of a folder (FindFirstFileExW).
using unique_hfind = UniqueHandle<HANDLE, &::FindClose, InvalidHandleValue>;
using unique_hmodule = UniqueHandle<HMODULE, &::FreeLibrary>;
// Memory the system allocated with LocalAlloc for the caller (FormatMessage, security descriptors).
using unique_hlocal = UniqueHandle<HLOCAL, &::LocalFree>;

using unique_hfont = UniqueHandle<HFONT, &::DeleteObject>;
using unique_hbitmap = UniqueHandle<HBITMAP, &::DeleteObject>;
using unique_hbrush = UniqueHandle<HBRUSH, &::DeleteObject>;
using unique_hpen = UniqueHandle<HPEN, &::DeleteObject>;
// A memory device context (CreateCompatibleDC); a window's comes from WindowDC, a paint's from PaintDC.
using unique_hdc = UniqueHandle<HDC, &::DeleteDC>;
using unique_hicon = UniqueHandle<HICON, &::DestroyIcon>;
using unique_hmenu = UniqueHandle<HMENU, &::DestroyMenu>;

// A window that goes with its owner. Its procedure release()s it at WM_NCDESTROY when the system destroys it
// first (the user closed it).
using unique_hwnd = UniqueHandle<HWND, &::DestroyWindow>;
using unique_himagelist = UniqueHandle<HIMAGELIST, &::ImageList_Destroy>;
using unique_htheme = UniqueHandle<HTHEME, &::CloseThemeData>;
using unique_hhook = UniqueHandle<HHOOK, &::UnhookWindowsHookEx>;

// Destroys an owned window while the owner still names it, so that the window's procedure has its handle through
// the last messages; the procedure lets go of it at WM_NCDESTROY.
inline void DestroyInPlace(const unique_hwnd& window) noexcept {
    if (window) {
        ::DestroyWindow(window.get());
    }
}

// A window's device context (GetDC), released to that window.
class WindowDC {
public:
    explicit WindowDC(HWND window) noexcept : window_(window), dc_(::GetDC(window)) {}
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC() {
        if (dc_ != nullptr) {
            ::ReleaseDC(window_, dc_);
        }
    }

    HDC get() const noexcept { return dc_; }
    explicit operator bool() const noexcept { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

// The device context of one WM_PAINT (BeginPaint), ended with EndPaint.
class PaintDC {
public:
    explicit PaintDC(HWND window) noexcept : window_(window), dc_(::BeginPaint(window, &paint_)) {}
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;
    ~PaintDC() { ::EndPaint(window_, &paint_); }

    HDC get() const noexcept { return dc_; }
    const PAINTSTRUCT& paint() const noexcept { return paint_; }
    explicit operator bool() const noexcept { return dc_ != nullptr; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

} // namespace tarnelo::win32
