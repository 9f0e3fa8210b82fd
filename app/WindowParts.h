#pragma once

// What the window's translation units share: its private window classes and messages, and the keyboard helpers.

#include <windows.h>

#include <vector>

namespace tarnelo::window_parts {

inline constexpr wchar_t kSheetClass[] = L"TTabSheet";

// A trace field asks the window whether it takes a key: wParam the key, lParam the field; non-zero when it did.
inline constexpr UINT kMsgTraceFieldKey = WM_APP + 1;

inline HWND TopWindow(HWND control) {
    return ::GetAncestor(control, GA_ROOT);
}

// Selects the input method a control names (recorded in its GWLP_USERDATA) when it takes the focus.
void SelectInputMethod(HWND control);

// The tab order: the page control first, then the controls of the page shown, in the order they were created.
std::vector<HWND> TabSequence(HWND pageControl, HWND sheet);

// The next (or previous) control in the sequence that can take the focus; from outside it, the first (or last).
HWND NextTabStop(const std::vector<HWND>& sequence, HWND from, bool previous);

// The subclass of the two trace fields: Enter starts the field's trace.
LRESULT CALLBACK TraceFieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                DWORD_PTR data) noexcept;

} // namespace tarnelo::window_parts
