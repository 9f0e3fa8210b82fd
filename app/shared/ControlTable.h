#pragma once

// A page's controls in one table: names, places, sizes, captions and tab order. Places and sizes are at 96 dpi; the
// page scales them to the window's DPI whenever it lays itself out. A row is a control of the system's classes
// (member) or one of the image buttons (button, with the image of ilIP it shows and its click handler).

#include "app/shared/Page.h"
#include "controls/buttons/ZelButton.h"
#include "controls/drawing/DcGuards.h"
#include "controls/util/DpiScale.h"
#include "platform/win32/Handles.h"
#include "text/Function.h"

#include <windows.h>

#include <commctrl.h>

#include <span>
#include <utility>
#include <vector>

namespace tarnelo {

// The system's classes a row's control may be of.
enum class RowClass : unsigned char { Static, Edit, ComboBox, Button };

// What a row says apart from the page's members, the same for every page: the control's id, styles, place and size,
// an image button's image (-1 for other controls), class (none for an image button), whether it names the page's
// input method, and its caption (none for a control without text). The numbers come before the pointer, so that the
// table holds no padding, and no more of it than the caption needs an address fixed where the program is loaded.
struct RowLook {
    int id;
    DWORD style;
    DWORD exStyle;
    int left, top, width, height;
    int imageIndex;
    RowClass windowClass;
    bool namesIme; // the page keeps it and selects its input method when the control takes the focus
    const wchar_t* caption;
};

template <typename PageClass> struct ControlRow {
    // A control of the system's classes.
    constexpr ControlRow(HWND PageClass::*member_, int id, RowClass windowClass, const wchar_t* caption, DWORD style,
                         DWORD exStyle, int left, int top, int width, int height, bool namesIme)
        : look{id, style, exStyle, left, top, width, height, -1, windowClass, namesIme, caption}, member(member_) {}
    // An image button.
    constexpr ControlRow(TZelBitBtn PageClass::*button_, int id, const wchar_t* caption, int left, int top, int width,
                         int height, int imageIndex, void (PageClass::*onClick_)())
        : look{id, 0, 0, left, top, width, height, imageIndex, RowClass::Button, false, caption}, button(button_),
          onClick(onClick_) {}

    RowLook look;
    HWND PageClass::*member = nullptr;
    TZelBitBtn PageClass::*button = nullptr;
    void (PageClass::*onClick)() = nullptr;
};

template <typename PageClass>
constexpr ControlRow<PageClass> ImageButton(TZelBitBtn PageClass::*button, int id, const wchar_t* caption, int left,
                                            int top, int width, int height, int imageIndex,
                                            void (PageClass::*onClick)()) {
    return {button, id, caption, left, top, width, height, imageIndex, onClick};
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

// The size of a label's text on one line, in the font selected into `dc`: a label takes it, as an auto-sized label
// does.
SIZE LabelTextSize(HDC dc, const wchar_t* text, int length);

// What a page's controls are made with, beyond the context: the DPI, and a DC with the window's font selected that
// measures the labels (null: no font yet, the labels keep the table's size until the window fits them).
struct RowMaking {
    const PageContext& context;
    int dpi;
    HDC measure;
    const wchar_t* imeName;
    std::vector<std::pair<HWND, const wchar_t*>>& imeNames;
};

// One row's control on the page's sheet, in place and in the window's font: the image button, whose clicks call
// `onClick`, or a control of the system's classes, kept in `member`; the control that names the page's input method
// goes into the making's `imeNames`.
void CreateRowControl(const RowLook& look, TZelBitBtn* button, Function<void()> onClick, HWND* member,
                      const RowMaking& making);

// The rows' controls on the page's sheet, in the table's order, which is the tab order, each made where it stands
// and in the window's font, so that none is moved or redrawn before the first paint. The buttons show ilIP's images
// once the frame has filled it. Answers the controls that name the page's input method, with its name.
template <typename PageClass>
std::vector<std::pair<HWND, const wchar_t*>> CreateRows(PageClass& page, std::span<const ControlRow<PageClass>> rows,
                                                        const wchar_t* imeName, const PageContext& context, int dpi) {
    std::vector<std::pair<HWND, const wchar_t*>> imeNames;
    const win32::unique_hdc measure(context.font != nullptr ? ::CreateCompatibleDC(nullptr) : nullptr);
    const SelectObjectGuard select(measure.get(), context.font);
    const RowMaking making{context, dpi, measure.get(), imeName, imeNames};
    for (const auto& row : rows) {
        if (row.button != nullptr) {
            CreateRowControl(
                row.look, &(page.*row.button), [&page, click = row.onClick] { (page.*click)(); }, nullptr, making);
        } else {
            CreateRowControl(row.look, nullptr, nullptr, &(page.*row.member), making);
        }
    }
    return imeNames;
}

template <typename PageClass> void PlaceRows(PageClass& page, std::span<const ControlRow<PageClass>> rows, int dpi) {
    for (const auto& row : rows) {
        Place(RowHandle(page, row), ScaledBounds(row.look.left, row.look.top, row.look.width, row.look.height, dpi));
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
