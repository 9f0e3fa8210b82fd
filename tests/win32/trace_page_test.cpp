// The second page of the real window, driven by window messages: a trace that fails, and Enter in its fields.

#include "win32/WindowFixture.h"

#include "app/frame/BusyCursor.h"
#include "app/frame/TfrmIP.h"
#include "app/shared/ControlIds.h"
#include "controls/buttons/ZelButton.h"
#include "controls/drawing/DcGuards.h"
#include "controls/drawing/ZelCommon.h"
#include "controls/util/WindowDpi.h"
#include "platform/win32/Handles.h"
#include "win32/ScratchData.h"
#include "win32/WindowDriver.h"

#include "StandIn.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <uxtheme.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarnelo {
namespace {

using namespace window_test;

TEST_F(WindowTest, TheHourglassGoesAwayWhenABusyHandlerFails) {
    // An empty address makes the echo client raise before anything is sent: a failure inside a busy handler.
    // The pointer away from the window, and what the window's showing moved under it handled: over a field the
    // cursor would be the field's own. Not the screen's top left corner: Wine shows the notification area there, in a
    // window of its own, when the desktop has none, and that window sets its cursor when the icon's tip changes.
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    Open();
    window_driver::Settle(*form_);
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    ::SetCursor(arrow);
    std::wstring message;
    {
        MessageBoxes boxes({[&](HWND errorBox) {
            message = StaticTexts(errorBox);
            ::PostMessageW(errorBox, WM_COMMAND, IDOK, 0);
        }});
        Click(idBtnIPtoHost);
        EXPECT_TRUE(MessageBoxes::Done());
    }
    EXPECT_FALSE(message.empty());
    EXPECT_FALSE(BusyCursor::Active());
    EXPECT_EQ(::GetCursor(), arrow);
}

// Sets the keyboard state the key handlers see, for as long as it lives.
class HeldKeys {
public:
    explicit HeldKeys(std::initializer_list<int> keys) {
        ::GetKeyboardState(saved_);
        BYTE held[256];
        std::copy(std::begin(saved_), std::end(saved_), held);
        for (const int key : keys) {
            held[key] = 0x80;
        }
        ::SetKeyboardState(held);
    }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;
    ~HeldKeys() { ::SetKeyboardState(saved_); }

private:
    BYTE saved_[256] = {};
};

// Needs a network namespace with only loopback up: the names end in ".invalid" and never resolve.
TEST_F(WindowTest, EnterInATraceFieldStartsItsTraceOnceWhateverTheShiftState) {
    Open();
    const HWND address = Control(idTxtIP);
    const struct {
        const char* name;
        UINT message;
        std::initializer_list<int> held;
    } cases[] = {
        {"Enter", WM_KEYDOWN, {}},
        {"Shift+Enter", WM_KEYDOWN, {VK_SHIFT}},
        {"Ctrl+Enter", WM_KEYDOWN, {VK_CONTROL}},
        {"Alt+Enter", WM_SYSKEYDOWN, {VK_MENU}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::SetWindowTextW(address, L"no-such-host.invalid");
        const HeldKeys keys(c.held);
        // The address trace answers a name that does not resolve with one box; a second trace would show another.
        const MessageBoxes boxes;
        MSG enter{address, c.message, VK_RETURN, c.message == WM_SYSKEYDOWN ? 0x20000000 : 0, 0, {}};
        EXPECT_TRUE(form_->PreTranslate(enter));
        window_driver::Settle(*form_);
        EXPECT_EQ(MessageBoxes::Seen().size(), 1U);
        EXPECT_EQ(Text(address), L"no-such-host.invalid"); // no line break typed into the field
    }

    // The name trace writes the address it found (none) into the address field.
    const HWND host = Control(idTxtHost);
    ::SetWindowTextW(host, L"no-such-host.invalid");
    MSG enter{host, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(form_->PreTranslate(enter));
    window_driver::Settle(*form_);
    EXPECT_EQ(Text(address), L"0.0.0.0");

    // Other keys type as usual.
    ::SetWindowTextW(host, L"");
    MSG key{host, WM_CHAR, L'a', 0, 0, {}};
    form_->PreTranslate(key);
    EXPECT_EQ(Text(host), L"a");
}

} // namespace
} // namespace tarnelo
