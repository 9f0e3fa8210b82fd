#include "controls/buttons/VisualStyles.h"

#include "controls/util/ZelWinUtils.h"

namespace tarnelo {

bool TVisualStyles::ComCtl6Available() {
    return tarnelo::ComCtl6Available();
}

win32::unique_htheme TVisualStyles::OpenThemeData(HWND window, const wchar_t* classList) {
    return win32::unique_htheme(::OpenThemeData(window, classList));
}

void TVisualStyles::DrawThemeParentBackground(HWND window, HDC dc, const RECT& rect) {
    RECT area = rect; // the function's parameter is not const
    ::DrawThemeParentBackground(window, dc, &area);
}

void TVisualStyles::DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT& rect) {
    ::DrawThemeBackground(theme, dc, part, state, &rect, nullptr);
}

namespace {

// A static that the program starts with: nothing to make on the first call, so no guard.
class SystemStyles final : public TVisualStyles {};
SystemStyles systemStyles;

} // namespace

TVisualStyles& TVisualStyles::System() {
    return systemStyles;
}

} // namespace tarnelo
