#pragma once

// The window's keyboard helpers, shared by its translation units: the tab order and the trace fields' Enter.

#include <windows.h>

#include <vector>

namespace tarnelo::window_parts {

// A trace field asks the window whether it takes a key: wParam the key, lParam the field; non-zero when it did.
// (The control library's messages are in controls/util/ControlMessages.h, in a range of their own.)
inline constexpr UINT kMsgTraceFieldKey = WM_APP + 1;
// A worker has finished a job of the window's: its outcome waits to be shown (WorkerJobs::Deliver). No parameters.
inline constexpr UINT kMsgJobDone = WM_APP + 2;

inline HWND TopWindow(HWND control) {
    return ::GetAncestor(control, GA_ROOT);
}

// The tab order: the page control first, then the controls of the page shown, in the order they were created.
std::vector<HWND> TabSequence(HWND pageControl, HWND sheet);

// The next (or previous) control in the sequence that can take the focus; from outside it, the first (or last).
HWND NextTabStop(const std::vector<HWND>& sequence, HWND from, bool previous);

// The control an arrow key moves to from `from`: the next (or previous) one of its group that can take the focus.
HWND NextInGroup(HWND from, bool previous);

// The subclass of the two trace fields: Enter starts the field's trace.
LRESULT CALLBACK TraceFieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                DWORD_PTR data) noexcept;

} // namespace tarnelo::window_parts
