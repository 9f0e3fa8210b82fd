#include "app/frame/DesktopFont.h"

#include "app/shared/ControlTable.h"
#include "controls/util/WindowDpi.h"
#include "platform/win32/SystemError.h"
#include "platform/win32/WindowText.h"

#include <cwchar>
#include <string>

namespace tarnelo {

// The system's icon-title font at the window's DPI, which the window follows as its desktop font.
LOGFONTW DesktopLogFont(int dpi) {
    LOGFONTW font{};
    if (!IconTitleFontForDpi(dpi, font)) {
        win32::ThrowSystemError("바탕 화면 글꼴을 읽을 수 없습니다");
    }
    return font;
}

bool SameFont(const LOGFONTW& a, const LOGFONTW& b) {
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           std::wcsncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

// A label keeps its text on one line at whatever size the font gives it, as an auto-sized label does. `dc` has the
// font selected; one DC measures every label.
void FitLabelToText(HWND label, HDC dc) {
    const std::wstring text = win32::WindowText(label);
    const SIZE size = LabelTextSize(dc, text.c_str(), static_cast<int>(text.size()));
    ::SetWindowPos(label, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

win32::unique_hfont CreateDesktopFont(const LOGFONTW& font) {
    win32::unique_hfont made(::CreateFontIndirectW(&font));
    if (!made) {
        win32::ThrowSystemError("바탕 화면 글꼴을 만들 수 없습니다");
    }
    return made;
}

void SetControlsFont(HWND window, HFONT font, bool redraw) {
    const struct {
        HFONT font;
        BOOL redraw;
    } setting{font, redraw ? TRUE : FALSE};
    ::EnumChildWindows(
        window,
        [](HWND control, LPARAM lParam) -> BOOL {
            const auto* s = reinterpret_cast<const decltype(setting)*>(lParam);
            ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(s->font), s->redraw);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&setting));
}

} // namespace tarnelo
