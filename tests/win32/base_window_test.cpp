// The window base's focus watch: the thread's hook that tells a top-level window where the keyboard focus goes is
// kept while a window of ours holds the library's controls, and goes with the last of them, however that window
// ended, also when a derived class destroyed nothing itself.
#include "controls/framework/BaseWindow.h"
#include "controls/framework/ControlMessages.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <thread>

namespace tarnelo {
namespace {

const wchar_t kClassName[] = L"TarneloFocusWatchTest";

TWindowParams Params(DWORD style) {
    return {.ClassName = kClassName,
            .Style = style,
            .X = 20,
            .Y = 20,
            .Width = 200,
            .Height = 120,
            .Instance = ::GetModuleHandleW(nullptr)};
}

// A top-level window of ours without the controls' handshake, with two edit boxes: it counts what the focus watch
// tells it.
class Probe final : public BaseWindow {
public:
    Probe() {
        WNDCLASSEXW wc{};
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = kClassName;
        RegisterClass(wc, "test window class");
        CreateHandle(Params(WS_OVERLAPPED | WS_VISIBLE), "test probe");
        for (HWND& box : boxes_) {
            box = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, Handle(), nullptr,
                                    ::GetModuleHandleW(nullptr), nullptr);
        }
    }
    ~Probe() { DestroyHandle(); }

    // How many focus notices moving the focus from one box to the other brings.
    int NoticesOfAFocusMove() {
        ::SetFocus(boxes_[0]);
        told_ = 0;
        ::SetFocus(boxes_[1]);
        return told_;
    }

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CM_FOCUSCHANGED) {
            ++told_;
        }
        return DefaultHandling(message, wParam, lParam);
    }

    HWND boxes_[2] = {};
    int told_ = 0;
};

// A window that holds the library's controls and, unlike the program's windows, destroys nothing itself.
class Holder final : public BaseWindow {
public:
    Holder() : BaseWindow(TControls::ctLibrary) { CreateHandle(Params(WS_OVERLAPPED), "test holder"); }
    void DestroyFirst() noexcept { DestroyHandle(); }
};

// How a holder ends before its object goes.
enum class TEnd { eObjectOnly, eDestroyHandleFirst, eSystemDestroysTheWindowFirst };

struct Notices {
    int beforeAny = -1;
    int whileHeld = -1;
    int afterTheFirstOfTwo = -1;
    int afterTheLast = -1;
    int withANewHolder = -1;
};

void End(Holder& holder, TEnd end) {
    switch (end) {
    case TEnd::eObjectOnly:
        break;
    case TEnd::eDestroyHandleFirst:
        holder.DestroyFirst();
        break;
    case TEnd::eSystemDestroysTheWindowFirst:
        ::DestroyWindow(holder.Handle());
        break;
    }
}

// On a thread of its own: the watch is the thread's, and no window another test left behind holds it.
Notices WatchThrough(TEnd end) {
    Notices notices;
    std::thread([&] {
        Probe probe;
        notices.beforeAny = probe.NoticesOfAFocusMove();
        auto first = std::make_unique<Holder>();
        auto second = std::make_unique<Holder>();
        notices.whileHeld = probe.NoticesOfAFocusMove();
        End(*first, end);
        first.reset();
        notices.afterTheFirstOfTwo = probe.NoticesOfAFocusMove();
        End(*second, end);
        second.reset();
        notices.afterTheLast = probe.NoticesOfAFocusMove();
        // Left as often as joined: a new holder watches again.
        const Holder again;
        notices.withANewHolder = probe.NoticesOfAFocusMove();
    }).join();
    return notices;
}

class BaseWindowFocusWatch : public testing::TestWithParam<TEnd> {};

TEST_P(BaseWindowFocusWatch, GoesWithTheLastWindowThatHoldsControlsHoweverItEnded) {
    const Notices notices = WatchThrough(GetParam());
    EXPECT_EQ(notices.beforeAny, 0);
    EXPECT_EQ(notices.whileHeld, 1);
    EXPECT_EQ(notices.afterTheFirstOfTwo, 1);
    EXPECT_EQ(notices.afterTheLast, 0);
    EXPECT_EQ(notices.withANewHolder, 1);
}

INSTANTIATE_TEST_SUITE_P(Ends, BaseWindowFocusWatch,
                         testing::Values(TEnd::eObjectOnly, TEnd::eDestroyHandleFirst,
                                         TEnd::eSystemDestroysTheWindowFirst));

} // namespace
} // namespace tarnelo
