#pragma once

// The visual-style services a button paints its themed face with, behind one seam: where the system cannot show
// a path (Wine reports common controls 5.81 even under a manifest that asks for version 6), a test hands the
// button its own answers and sees which part and state the button asks for.

#include "platform/win32/Handles.h"

#include <windows.h>

#include <uxtheme.h>

namespace tarnelo {

class TVisualStyles {
public:
    // True when the common controls of version 6 or later are loaded.
    virtual bool ComCtl6Available();
    // No theme when visual styles are off.
    virtual win32::unique_htheme OpenThemeData(HWND window, const wchar_t* classList);
    virtual void DrawThemeParentBackground(HWND window, HDC dc, const RECT& rect);
    virtual void DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT& rect);

    // The system's own.
    static TVisualStyles& System();

protected:
    // Used through references, never deleted through them: not virtual.
    ~TVisualStyles() = default;
};

} // namespace tarnelo
