#pragma once

// A page's controls in one table: names, places, sizes, captions and tab order. Places and sizes are at 96 dpi; the
// page scales them to the window's DPI whenever it lays itself out. A row is a control of the system's classes
// (member) or one of the image buttons (button, with the image of ilIP it shows and its click handler).

#include "app/shared/Page.h"
#include "controls/buttons/ZelButton.h"
#include "controls/util/DpiScale.h"
#include "platform/win32/SystemError.h"
#include "platform/win32/Utf16.h"

#include <windows.h>

#include <commctrl.h>

#include <cwchar>
#include <span>
#include <utility>
#include <vector>

namespace tarnelo {

template <typename PageClass> struct ControlRow {
    HWND PageClass::*member;
    int id;
    const wchar_t* windowClass;
    const wchar_t* caption;
    DWORD style;
    DWORD exStyle;
    int left, top, width, height;
    const wchar_t* imeName; // kept by the page and selected when the control takes the focus
    TZelBitBtn PageClass::*button = nullptr;
    int imageIndex = -1;
    void (PageClass::*onClick)() = nullptr;
};

template <typename PageClass>
constexpr ControlRow<PageClass> ImageButton(TZelBitBtn PageClass::*button, int id, const wchar_t* caption, int left,
                                            int top, int width, int height, int imageIndex,
                                            void (PageClass::*onClick)()) {
    return {nullptr, id, nullptr, caption, 0, 0, left, top, width, height, nullptr, button, imageIndex, onClick};
}

inline constexpr DWORD kLabel = SS_LEFTNOWORDWRAP;
inline constexpr DWORD kEdit = WS_TABSTOP | ES_AUTOHSCROLL;
inline constexpr DWORD kList = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
inline constexpr DWORD kMemo =
    WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN;
inline constexpr int kDropDownCount = 8;                     // list rows a drop-down list shows when open
inline constexpr int kListHeight = 21 + kDropDownCount * 16; // a drop-down list with its rows open

// A place and size at 96 dpi, at the window's DPI.
inline RECT ScaledBounds(int left, int top, int width, int height, int dpi) {
    const int x = ScaleForDpi(left, dpi);
    const int y = ScaleForDpi(top, dpi);
    return {x, y, x + ScaleForDpi(width, dpi), y + ScaleForDpi(height, dpi)};
}

// A control already in place is left alone: moving it there would still cost a round of messages.
inline void Place(HWND control, const RECT& bounds) {
    RECT now{};
    ::GetWindowRect(control, &now);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(control), reinterpret_cast<POINT*>(&now), 2);
    if (::EqualRect(&now, &bounds) != FALSE) {
        return;
    }
    ::SetWindowPos(control, nullptr, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

template <typename PageClass> HWND RowHandle(PageClass& page, const ControlRow<PageClass>& row) {
    return row.button != nullptr ? (page.*row.button).Handle() : page.*row.member;
}

// The rows' controls on the page's sheet, in the table's order, which is the tab order. The buttons show ilIP's
// images once the frame has filled it. Answers the controls that name an input method.
template <typename PageClass>
std::vector<std::pair<HWND, const wchar_t*>> CreateRows(PageClass& page, std::span<const ControlRow<PageClass>> rows,
                                                        const PageContext& context, int dpi) {
    std::vector<std::pair<HWND, const wchar_t*>> imeNames;
    for (const auto& row : rows) {
        const RECT bounds = ScaledBounds(row.left, row.top, row.width, row.height, dpi);
        if (row.button != nullptr) {
            TZelBitBtn& button = page.*row.button;
            button.SetImages(context.images);
            button.SetImageIndex(row.imageIndex);
            button.SetFlat(false);
            button.OnClick = [&page, click = row.onClick] { (page.*click)(); };
            // What a handler throws is shown as the window shows its own handlers' errors.
            button.OnError = context.showFailure;
            button.CreateHandle(context.sheet, row.id, {bounds.left, bounds.top, bounds.right, bounds.bottom},
                                win32::Narrow(row.caption));
            continue;
        }
        const HWND control =
            ::CreateWindowExW(row.exStyle, row.windowClass, row.caption, WS_CHILD | WS_VISIBLE | row.style, bounds.left,
                              bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, context.sheet,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)), context.instance, nullptr);
        if (control == nullptr) {
            throw win32::SystemError("창의 구성 요소를 만들 수 없습니다");
        }
        page.*row.member = control;
        if (row.imeName != nullptr) {
            imeNames.emplace_back(control, row.imeName);
        }
        if (std::wcscmp(row.windowClass, WC_EDITW) == 0) {
            ::SendMessageW(control, EM_SETLIMITTEXT, 0, 0); // no length limit
        }
    }
    return imeNames;
}

template <typename PageClass> void PlaceRows(PageClass& page, std::span<const ControlRow<PageClass>> rows, int dpi) {
    for (const auto& row : rows) {
        Place(RowHandle(page, row), ScaledBounds(row.left, row.top, row.width, row.height, dpi));
    }
}

inline const wchar_t* FindImeName(const std::vector<std::pair<HWND, const wchar_t*>>& imeNames, HWND control) {
    for (const auto& [named, imeName] : imeNames) {
        if (named == control) {
            return imeName;
        }
    }
    return nullptr;
}

} // namespace tarnelo
