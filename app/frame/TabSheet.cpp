#include "app/frame/TabSheet.h"

#include "app/frame/WindowParts.h"
#include "controls/drawing/DcGuards.h"
#include "platform/win32/SystemError.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vsstyle.h>

namespace tarnelo {

namespace {

constexpr wchar_t kSheetClass[] = L"TTabSheet";

// The brush origin that aligns a brush holding the sheet's body with the sheet in whatever coordinates the DC
// uses: `origin` is the DC's logical point that stands at the sheet's top left.
POINT BrushOrigin(HDC dc, POINT origin) {
    ::LPtoDP(dc, &origin, 1);
    return origin;
}

} // namespace

void TabSheet::Register(HINSTANCE instance) {
    WNDCLASSEXW sheet{};
    sheet.hInstance = instance;
    sheet.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    sheet.lpszClassName = kSheetClass;
    RegisterClass(sheet, "탭을 준비할 수 없습니다");
}

HWND TabSheet::Create(HWND pageControl, int id, const wchar_t* caption, const RECT& bounds, bool visible,
                      HINSTANCE instance) {
    CreateHandle({.ClassName = kSheetClass,
                  .Title = caption,
                  .Style = static_cast<DWORD>(WS_CHILD | WS_CLIPSIBLINGS | (visible ? WS_VISIBLE : 0)),
                  .ExStyle = WS_EX_CONTROLPARENT,
                  .X = bounds.left,
                  .Y = bounds.top,
                  .Width = bounds.right - bounds.left,
                  .Height = bounds.bottom - bounds.top,
                  .Parent = pageControl,
                  .Id = id,
                  .Instance = instance},
                 "탭 페이지를 만들 수 없습니다");
    return Handle();
}

LRESULT TabSheet::HandleFailure(UINT message, WPARAM wParam, LPARAM lParam, std::exception_ptr) noexcept {
    return DefaultHandling(message, wParam, lParam);
}

void TabSheet::SetTopLine(const RECT& bevel) {
    if (::EqualRect(&bevel, &topLine_) != FALSE) {
        return;
    }
    topLine_ = bevel;
    if (Handle() != nullptr) {
        ::InvalidateRect(Handle(), nullptr, TRUE);
    }
}

// A tab sheet only holds its controls: what they tell it goes on to the window, which decides. Its look is its
// background (the erase) and the bevel's line over it. A button that shows what lies under it asks for the sheet's
// paint into its own DC (PaintInto), and the screen's update region stays as it is.
LRESULT TabSheet::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        return PaintOnScreen();
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_NEXTDLGCTL:
        return ::SendMessageW(window_parts::TopWindow(Handle()), message, wParam, lParam);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return ControlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_ERASEBKGND:
        PaintBackground(reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_PRINTCLIENT:
        PaintBackground(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_WINDOWPOSCHANGED:
        // The body under the sheet changes with its place and size: painted anew when next needed.
        if ((reinterpret_cast<const WINDOWPOS*>(lParam)->flags & (SWP_NOMOVE | SWP_NOSIZE)) !=
            (SWP_NOMOVE | SWP_NOSIZE)) {
            ForgetBody();
        }
        return DefaultHandling(message, wParam, lParam);
    case WM_THEMECHANGED:
    case WM_SYSCOLORCHANGE:
        ForgetBody();
        pageThemeKnown_ = false;
        return DefaultHandling(message, wParam, lParam);
    case WM_CLOSE:
        // A multi-line edit sends its parent WM_CLOSE on Esc, as if in a dialog box; a sheet does not close.
        return 0;
    default:
        return DefaultHandling(message, wParam, lParam);
    }
}

HTHEME TabSheet::PageTheme() {
    if (!pageThemeKnown_) {
        pageTheme_ = ::GetWindowTheme(::GetParent(Handle()));
        pageThemeKnown_ = true;
    }
    return pageTheme_;
}

// The page control paints its body behind the sheet once into a bitmap; the brush made from it then paints any
// part of the sheet, and the controls on it, without asking the page control again.
HBRUSH TabSheet::BodyBrush() {
    const HTHEME theme = PageTheme();
    if (body_ && theme == bodyTheme_) {
        return body_.get();
    }
    ForgetBody();
    RECT client{};
    ::GetClientRect(Handle(), &client);
    if (client.right <= 0 || client.bottom <= 0) {
        return nullptr;
    }
    const win32::WindowDC screen(Handle());
    win32::unique_hdc memory(::CreateCompatibleDC(screen.get()));
    win32::unique_hbitmap bitmap(::CreateCompatibleBitmap(screen.get(), client.right, client.bottom));
    if (!screen || !memory || !bitmap) {
        return nullptr;
    }
    {
        const SelectObjectGuard select(memory.get(), bitmap.get());
        // The page control's pane as the page control draws it, at the sheet's place: asked for its background
        // instead, the page control would paint itself whole (tabs, captions, borders) for every sheet, which cost
        // the window's first paint more than all its buttons.
        const HWND pageControl = ::GetParent(Handle());
        RECT pane{};
        ::GetClientRect(pageControl, &pane);
        RECT tab{};
        if (TabCtrl_GetItemRect(pageControl, 0, &tab)) {
            pane.top = tab.bottom;
        }
        ::MapWindowPoints(pageControl, Handle(), reinterpret_cast<POINT*>(&pane), 2);
        ::DrawThemeBackground(theme, memory.get(), TABP_PANE, 0, &pane, &client);
    }
    win32::unique_hbrush brush(::CreatePatternBrush(bitmap.get()));
    if (!brush) {
        return nullptr;
    }
    bodyBitmap_ = std::move(bitmap);
    body_ = std::move(brush);
    bodyTheme_ = theme;
    return body_.get();
}

void TabSheet::ForgetBody() {
    body_.reset();
    bodyBitmap_.reset();
    bodyTheme_ = nullptr;
}

void TabSheet::PaintBackground(HDC dc) {
    pageThemeKnown_ = false;
    RECT client{};
    ::GetClientRect(Handle(), &client);
    HBRUSH body = Themed() ? BodyBrush() : nullptr;
    if (body == nullptr) {
        if (Themed()) {
            ::DrawThemeParentBackground(Handle(), dc, nullptr);
        } else {
            ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
        }
        return;
    }
    const BrushOriginGuard aligned(dc, BrushOrigin(dc, POINT{0, 0}));
    ::FillRect(dc, &client, body);
}

void TabSheet::PaintInto(HDC dc) {
    if (::IsRectEmpty(&topLine_) != FALSE) {
        return;
    }
    RECT shadow{topLine_.left, topLine_.top, topLine_.right, topLine_.top + 1};
    ::FillRect(dc, &shadow, ::GetSysColorBrush(COLOR_BTNSHADOW));
    ::OffsetRect(&shadow, 0, 1);
    ::FillRect(dc, &shadow, ::GetSysColorBrush(COLOR_BTNHIGHLIGHT));
}

// Labels and the check box stand on the page's body: they fill with the body's brush, aligned to the sheet, and
// draw their text over it.
LRESULT TabSheet::ControlColor(HDC dc, HWND control) {
    if (!Themed()) {
        ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    }
    ::SetBkMode(dc, TRANSPARENT);
    HBRUSH body = BodyBrush();
    if (body == nullptr) {
        ::DrawThemeParentBackground(control, dc, nullptr);
        return reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
    }
    // The control's top left in the sheet, so the sheet's origin in the control's coordinates is its negative.
    POINT place{0, 0};
    ::MapWindowPoints(control, Handle(), &place, 1);
    // The control draws with the DC as this answer leaves it.
    const POINT origin = BrushOrigin(dc, POINT{-place.x, -place.y});
    ::SetBrushOrgEx(dc, origin.x, origin.y, nullptr);
    return reinterpret_cast<LRESULT>(body);
}

} // namespace tarnelo
