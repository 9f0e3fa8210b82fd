#include "app/TabSheet.h"

#include "controls/util/ZelCommon.h"
#include "platform/win32/SystemError.h"

#include <uxtheme.h>

namespace tarnelo {

namespace {

constexpr wchar_t kSheetClass[] = L"TTabSheet";

HWND TopWindow(HWND control) {
    return ::GetAncestor(control, GA_ROOT);
}

// Aligns a brush that holds the sheet's body with the sheet in whatever coordinates the DC uses: `origin` is the
// DC's logical point that stands at the sheet's top left.
void AlignBrush(HDC dc, POINT origin) {
    ::LPtoDP(dc, &origin, 1);
    ::SetBrushOrgEx(dc, origin.x, origin.y, nullptr);
}

} // namespace

void TabSheet::Register(HINSTANCE instance) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    if (::GetClassInfoExW(instance, kSheetClass, &existing)) {
        return;
    }
    WNDCLASSEXW sheet{};
    sheet.cbSize = sizeof(sheet);
    sheet.lpfnWndProc = SheetProc;
    sheet.hInstance = instance;
    sheet.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    sheet.lpszClassName = kSheetClass;
    if (::RegisterClassExW(&sheet) == 0) {
        throw win32::SystemError("탭 페이지 클래스를 등록할 수 없습니다");
    }
}

HWND TabSheet::Create(HWND pageControl, int id, const wchar_t* caption, bool visible, HINSTANCE instance) {
    ::CreateWindowExW(WS_EX_CONTROLPARENT, kSheetClass, caption,
                      WS_CHILD | WS_CLIPSIBLINGS | (visible ? WS_VISIBLE : 0), 0, 0, 0, 0, pageControl,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this);
    if (hwnd_ == nullptr) {
        throw win32::SystemError("탭 페이지를 만들 수 없습니다");
    }
    return hwnd_;
}

LRESULT CALLBACK TabSheet::SheetProc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    TabSheet* self = nullptr;
    if (message == WM_NCCREATE) {
        self = static_cast<TabSheet*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = sheet;
        ::SetWindowLongPtrW(sheet, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<TabSheet*>(::GetWindowLongPtrW(sheet, GWLP_USERDATA));
    }
    if (self == nullptr) {
        return ::DefWindowProcW(sheet, message, wParam, lParam);
    }
    LRESULT result = 0;
    try {
        result = self->HandleMessage(message, wParam, lParam);
    } catch (...) {
        // Painting only: what cannot be cached is painted as without a theme.
        result = ::DefWindowProcW(sheet, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(sheet, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        self->ForgetBody();
    }
    return result;
}

// A tab sheet only holds its controls: what they tell it goes on to the window, which decides.
LRESULT TabSheet::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // A button that shows what lies under it asks for the sheet's paint into its own DC: the sheet's whole look is
    // its background (the erase), so a given DC gets nothing more and the screen's update region stays as it is.
    if (message == PaintsIntoGivenDCMessage()) {
        return 1;
    }
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_NEXTDLGCTL:
        return ::SendMessageW(TopWindow(hwnd_), message, wParam, lParam);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return ControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_ERASEBKGND:
        PaintBackground(reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_PRINTCLIENT:
        PaintBackground(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_PAINT:
        if (wParam != 0) {
            return 0;
        }
        return ::DefWindowProcW(hwnd_, message, wParam, lParam);
    case WM_WINDOWPOSCHANGED:
        // The body under the sheet changes with its place and size: painted anew when next needed.
        if ((reinterpret_cast<const WINDOWPOS*>(lParam)->flags & (SWP_NOMOVE | SWP_NOSIZE)) !=
            (SWP_NOMOVE | SWP_NOSIZE)) {
            ForgetBody();
        }
        return ::DefWindowProcW(hwnd_, message, wParam, lParam);
    case WM_THEMECHANGED:
    case WM_SYSCOLORCHANGE:
        ForgetBody();
        return ::DefWindowProcW(hwnd_, message, wParam, lParam);
    case WM_CLOSE:
        // A multi-line edit sends its parent WM_CLOSE on Esc, as if in a dialog box; a sheet does not close.
        return 0;
    default:
        return ::DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

bool TabSheet::Themed() const {
    return ::GetWindowTheme(::GetParent(hwnd_)) != nullptr;
}

// The page control paints its body behind the sheet once into a bitmap; the brush made from it then paints any
// part of the sheet, and the controls on it, without asking the page control again.
HBRUSH TabSheet::BodyBrush() {
    // A theme given to the page control alone (SetWindowTheme) tells only the page control.
    const HTHEME theme = ::GetWindowTheme(::GetParent(hwnd_));
    if (body_ && theme == bodyTheme_) {
        return body_.get();
    }
    ForgetBody();
    RECT client{};
    ::GetClientRect(hwnd_, &client);
    if (client.right <= 0 || client.bottom <= 0) {
        return nullptr;
    }
    const win32::WindowDC screen(hwnd_);
    win32::unique_hdc memory(::CreateCompatibleDC(screen.get()));
    win32::unique_hbitmap bitmap(::CreateCompatibleBitmap(screen.get(), client.right, client.bottom));
    if (!screen || !memory || !bitmap) {
        return nullptr;
    }
    {
        const win32::SelectObjectGuard select(memory.get(), bitmap.get());
        ::DrawThemeParentBackground(hwnd_, memory.get(), &client);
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
    RECT client{};
    ::GetClientRect(hwnd_, &client);
    HBRUSH body = Themed() ? BodyBrush() : nullptr;
    if (body == nullptr) {
        if (Themed()) {
            ::DrawThemeParentBackground(hwnd_, dc, nullptr);
        } else {
            ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
        }
        return;
    }
    POINT oldOrigin{};
    ::GetBrushOrgEx(dc, &oldOrigin);
    AlignBrush(dc, POINT{0, 0});
    ::FillRect(dc, &client, body);
    ::SetBrushOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
}

// Labels and the check box stand on the page's body: they fill with the body's brush, aligned to the sheet, and
// draw their text over it.
LRESULT TabSheet::ControlColour(HDC dc, HWND control) {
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
    ::MapWindowPoints(control, hwnd_, &place, 1);
    AlignBrush(dc, POINT{-place.x, -place.y});
    return reinterpret_cast<LRESULT>(body);
}

} // namespace tarnelo
