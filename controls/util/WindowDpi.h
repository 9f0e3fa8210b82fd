#pragma once

// What the system says about DPI. The program runs on Windows 7 and later: the per-monitor functions of later
// systems are looked up at run time, and without them a window's DPI is its DC's, which is the system's.

#include <windows.h>

namespace tarnelo {

// The DPI a window is shown at (GetDpiForWindow where the system has it, else its DC's LOGPIXELSY).
int WindowDpi(HWND window);

// The DPI that the system's metrics and SystemParametersInfo answer in: the screen DC's LOGPIXELSY.
int SystemDpi();

// The window rectangle around a client area of the given size, with the frame of the given DPI.
RECT FrameForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi);

// The top left of a window of the given size centred on the primary screen.
POINT CentredOnScreen(int width, int height);

// Sizes the window so that its client area has the given size. Its frame is measured where it can be, rather than
// computed: a window told of another DPI may still have the frame of the last one. A minimised window has no client
// area to measure by, and then the frame of the given style at the DPI is taken. `centred`: centred on the primary
// screen in the same move, otherwise where it stands.
void SetClientSize(HWND window, int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi,
                   bool centred = false);

// The system's icon-title font as it stands at the given DPI, or false when the system does not say.
bool IconTitleFontForDpi(int dpi, LOGFONTW& font);

} // namespace tarnelo
