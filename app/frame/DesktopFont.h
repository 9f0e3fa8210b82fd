#pragma once

// The window's font: the system's icon-title font at the window's DPI, which the window follows as its desktop
// font, and the labels that take the size of their text in it.

#include "platform/win32/Handles.h"

#include <windows.h>

namespace tarnelo {

// The icon-title font at the DPI; throws when the system will not tell it.
LOGFONTW DesktopLogFont(int dpi);

// The font made from the description; throws when the system will not make it.
win32::unique_hfont CreateDesktopFont(const LOGFONTW& font);

bool SameFont(const LOGFONTW& a, const LOGFONTW& b);

// Every control of the window takes the font (redrawn when `redraw`); the caller keeps the font while they use it.
void SetControlsFont(HWND window, HFONT font, bool redraw);

// A label keeps its text on one line at whatever size the font gives it, as an auto-sized label does. `dc` has the
// font selected; one DC measures every label.
void FitLabelToText(HWND label, HDC dc);

} // namespace tarnelo
