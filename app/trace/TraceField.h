#pragma once

// A trace field (txtIP, txtHost): an edit box of the system's, taken over through the window base, whose key-down
// handler may take a key; Enter starts the field's trace, with any shift state, and makes no beep.

#include "controls/framework/BaseWindow.h"
#include "text/Function.h"

#include <windows.h>

#include <exception>

namespace tarnelo {

class TraceField final : public BaseWindow {
public:
    TraceField() = default;

    // Takes the edit box over.
    void Attach(HWND edit) { Subclass(edit, "추적 입력란을 준비할 수 없습니다"); }

    // A key went down in the field; true when the handler took it (the key code becomes 0).
    Function<bool(WPARAM key)> OnKeyDown;
    // What the handler threw, shown as the window shows its own.
    Function<void(std::exception_ptr)> OnError;

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleFailure(UINT message, WPARAM wParam, LPARAM lParam, std::exception_ptr error) noexcept override;
};

} // namespace tarnelo
