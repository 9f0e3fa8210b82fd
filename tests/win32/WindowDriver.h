#pragma once

// Helpers for tests that drive the real window by its messages.

#include "platform/win32/Handles.h"
#include "platform/win32/WindowText.h"

#include <windows.h>

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tarnelo::window_driver {

// The control with this ID anywhere below parent (the tab sheets included), or null.
inline HWND FindControl(HWND parent, int id) {
    struct Search {
        int id;
        HWND found;
    } search{id, nullptr};
    ::EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (::GetDlgCtrlID(child) == s->id) {
                s->found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Closing the window posts the quit that would end the program; the next test starts without it.
inline void DiscardQuitMessages() {
    MSG msg{};
    while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

// Handles what waits in the thread's queue, through the window's keyboard first as the program's loop does, until
// the window has no job running, the later part of its start is done, and nothing waits.
template <typename Window> void Settle(Window& window) {
    for (;;) {
        MSG msg{};
        if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            if (!window.PreTranslate(msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
            continue;
        }
        if (!window.WorkPending()) {
            return;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
}

// The first visible top-level window of another process, waited for up to 15 seconds; null when none showed.
inline HWND WaitForVisibleWindow(DWORD processId) {
    struct Found {
        DWORD pid;
        HWND window;
    } found{processId, nullptr};
    for (int tries = 0; tries < 300 && found.window == nullptr; ++tries) {
        ::Sleep(50);
        ::EnumWindows(
            [](HWND candidate, LPARAM data) -> BOOL {
                auto* f = reinterpret_cast<Found*>(data);
                DWORD owner = 0;
                ::GetWindowThreadProcessId(candidate, &owner);
                if (owner == f->pid && ::IsWindowVisible(candidate)) {
                    f->window = candidate;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
    }
    return found.window;
}

inline std::wstring Text(HWND window) {
    return win32::WindowText(window);
}

// The texts of a box's static controls, joined: a message box's message, or an input box's prompt.
inline std::wstring StaticTexts(HWND box) {
    std::wstring texts;
    for (HWND child = ::FindWindowExW(box, nullptr, L"Static", nullptr); child != nullptr;
         child = ::FindWindowExW(box, child, L"Static", nullptr)) {
        texts += Text(child);
    }
    return texts;
}

// Writes a network connection where the program looks for them (HKLM, in the test's own Wine prefix).
inline bool WriteConnection(const wchar_t* connectionKey, const wchar_t* name) {
    win32::unique_hkey key;
    if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, connectionKey, 0, nullptr, 0, KEY_WRITE, nullptr, key.put(), nullptr) !=
        ERROR_SUCCESS) {
        return false;
    }
    const auto size = static_cast<DWORD>((std::wstring_view(name).size() + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(key.get(), L"Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(name), size) == ERROR_SUCCESS;
}

// Handles the modal boxes (#32770: message boxes, the input box) that this thread shows next, from a timer that
// runs inside each box's own message loop: each box is recorded (caption and static texts as it opened), then
// given to the next action in turn; once the actions are used up, a box is closed with OK.
class MessageBoxes {
public:
    struct Box {
        std::wstring caption;
        std::wstring text;
    };
    using Action = std::function<void(HWND)>;

    explicit MessageBoxes(std::vector<Action> actions = {}) {
        seen_.clear();
        handled_.clear();
        actions_ = std::deque<Action>(actions.begin(), actions.end());
        timer_ = ::SetTimer(nullptr, 0, 50, OnTimer);
    }
    MessageBoxes(const MessageBoxes&) = delete;
    MessageBoxes& operator=(const MessageBoxes&) = delete;
    ~MessageBoxes() {
        ::KillTimer(nullptr, timer_);
        actions_.clear();
    }

    static const std::vector<Box>& Seen() { return seen_; }
    // Every action has had its box.
    static bool Done() { return actions_.empty(); }

private:
    static BOOL CALLBACK HandleBox(HWND window, LPARAM) {
        wchar_t name[16] = {};
        ::GetClassNameW(window, name, 16);
        if (std::wstring(name) != L"#32770" || !::IsWindowVisible(window) || handled_.contains(window)) {
            return TRUE;
        }
        handled_.insert(window);
        seen_.push_back(Box{Text(window), StaticTexts(window)});
        if (actions_.empty()) {
            ::PostMessageW(window, WM_COMMAND, IDOK, 0);
            return TRUE;
        }
        const Action action = std::move(actions_.front());
        actions_.pop_front();
        action(window);
        return FALSE; // one box a tick: the action may open the next
    }

    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
        ::EnumThreadWindows(::GetCurrentThreadId(), HandleBox, 0);
    }

    static inline std::vector<Box> seen_;
    static inline std::set<HWND> handled_;
    static inline std::deque<Action> actions_;
    UINT_PTR timer_ = 0;
};

} // namespace tarnelo::window_driver
