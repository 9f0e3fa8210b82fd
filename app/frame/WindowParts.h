#pragma once

// The window's helpers shared by its translation units: its own messages, the tab order, and what a dialog box does
// with the keyboard's focus.

#include <windows.h>

#include <vector>

namespace tarnelo::window_parts {

// A worker has finished a job of the window's: its outcome waits to be shown (WorkerJobs::Deliver). No parameters.
inline constexpr UINT kMsgJobDone = WM_APP + 1;
// The notification-area icon is to be added at once (/tray; a window that shows adds it after its first paint).
inline constexpr UINT kMsgAddTrayIcon = WM_APP + 2;
// "종료" of the icon's menu: the window goes, after the menu's own message has ended.
inline constexpr UINT kMsgExit = WM_APP + 3;
// The system reports changed interfaces or addresses (WindowChangeNotices): the connection list and the status bar
// are read again. No parameters.
inline constexpr UINT kMsgConnectionsChanged = WM_APP + 16;

// The timer whose ticks run the later part of the window's start, a piece a tick (TfrmIP::RunStartUpPiece).
inline constexpr UINT_PTR kStartUpTimer = 1;

// The window property that keeps the focused control while another program is active.
inline constexpr wchar_t kFocusProperty[] = L"TfrmIP.Focus";

inline HWND TopWindow(HWND control) {
    return ::GetAncestor(control, GA_ROOT);
}

// The tab order: the page control first, then the controls of the page shown, in the order they were created, then
// the window's own controls below the pages (`after`).
std::vector<HWND> TabSequence(HWND pageControl, HWND sheet, const std::vector<HWND>& after = {});

// The next (or previous) control in the sequence that can take the focus; from outside it, the first (or last).
HWND NextTabStop(const std::vector<HWND>& sequence, HWND from, bool previous);

// The control an arrow key moves to from `from`: the next (or previous) one of its group that can take the focus.
HWND NextInGroup(HWND from, bool previous);

// The focused control is remembered while another program is active (RememberFocus on deactivation) and given back
// on return (RestoreFocus), or `fallback` when it has gone or is hidden.
void RememberFocus(HWND window);
void RestoreFocus(HWND window, HWND fallback);

// Enter on a focused button presses it, as in a dialog box: the button hears of the click as of one by mouse.
void PressFocusedButton(HWND window);

// Centred on the screen, at its size; a window already there is not moved.
void CentreOnScreen(HWND window);

} // namespace tarnelo::window_parts
