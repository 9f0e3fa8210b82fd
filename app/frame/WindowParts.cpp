// The order the keyboard walks the window's controls in: through the page control into the page shown, and within a
// page's group for the arrow keys; the focus kept as a dialog box keeps it.

#include "app/frame/WindowParts.h"

#include "controls/framework/ControlMessages.h"
#include "controls/util/WindowDpi.h"

#include <vector>

namespace tarnelo::window_parts {

bool CanTakeFocus(HWND control) {
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(control, GWL_STYLE));
    return (style & (WS_TABSTOP | WS_VISIBLE | WS_DISABLED)) == (WS_TABSTOP | WS_VISIBLE) && ::IsWindowVisible(control);
}

// The tab order: the page control first, then the controls of the page shown, in the order they were created, then
// those of the window below the pages. Controls that take no focus (labels) stand in the list too and are passed over.
std::vector<HWND> TabSequence(HWND pageControl, HWND sheet, const std::vector<HWND>& after) {
    std::vector<HWND> sequence{pageControl};
    for (HWND child = ::GetWindow(sheet, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        sequence.push_back(child);
    }
    sequence.insert(sequence.end(), after.begin(), after.end());
    return sequence;
}

HWND NextTabStop(const std::vector<HWND>& sequence, HWND from, bool previous) {
    const auto n = static_cast<int>(sequence.size());
    int start = previous ? 0 : n - 1; // from outside the sequence: the first (or last) stop
    for (int i = 0; i < n; ++i) {
        if (sequence[static_cast<std::size_t>(i)] == from) {
            start = i;
        }
    }
    for (int step = 1; step <= n; ++step) {
        const int i = ((start + (previous ? -step : step)) % n + n) % n;
        if (CanTakeFocus(sequence[static_cast<std::size_t>(i)])) {
            return sequence[static_cast<std::size_t>(i)];
        }
    }
    return nullptr;
}

// The control an arrow key moves to from `from`: the next (or previous) one of its group that the tab order
// can reach, round the group's end, as a dialog's groups behave. A group runs from a control with WS_GROUP to the
// one before the next; without any, a page is one group. Labels, the bevel and the logo are never reached.
HWND NextInGroup(HWND from, bool previous) {
    std::vector<HWND> group;
    bool passed = false;
    for (HWND sibling = ::GetWindow(from, GW_HWNDFIRST); sibling != nullptr;
         sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
        if ((::GetWindowLongPtrW(sibling, GWL_STYLE) & WS_GROUP) != 0) {
            if (passed) {
                break;
            }
            group.clear();
        }
        passed = passed || sibling == from;
        group.push_back(sibling);
    }
    return NextTabStop(group, from, previous);
}

void RememberFocus(HWND window) {
    const HWND focus = ::GetFocus();
    if (focus != nullptr && ::IsChild(window, focus)) {
        ::SetPropW(window, kFocusProperty, focus);
    }
}

void RestoreFocus(HWND window, HWND fallback) {
    auto focus = static_cast<HWND>(::GetPropW(window, kFocusProperty));
    if (focus == nullptr || !::IsChild(window, focus) || !::IsWindowVisible(focus)) {
        focus = fallback;
    }
    ::SetFocus(focus);
}

void PressFocusedButton(HWND window) {
    const HWND focus = ::GetFocus();
    if (focus != nullptr && ::IsChild(window, focus) && IsPushButton(focus)) {
        ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(focus), BN_CLICKED),
                       reinterpret_cast<LPARAM>(focus));
    }
}

void CentreOnScreen(HWND window) {
    RECT bounds{};
    ::GetWindowRect(window, &bounds);
    const POINT place = CentredOnScreen(bounds.right - bounds.left, bounds.bottom - bounds.top);
    if (place.x != bounds.left || place.y != bounds.top) {
        ::SetWindowPos(window, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

} // namespace tarnelo::window_parts
