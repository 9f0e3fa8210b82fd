// The window while its slow work runs on a worker: it answers, paints and shows the outcome at the end; closed in
// the middle, the program ends without a box left behind and without a tool cut off halfway. These are bounds on a
// real window's answers (the system calls a window hung after 5 seconds without one), not speed targets.

#include "app/frame/TfrmIP.h"
#include "app/shared/ControlIds.h"
#include "platform/win32/Handles.h"
#include "win32/Loopback.h"
#include "win32/ScratchData.h"
#include "win32/WindowDriver.h"

#include "StandIn.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

namespace tarnelo {
namespace {

// A connection of the test's own, for Apply to run against: a job needs a connection and values it may apply.
constexpr wchar_t kClassKey[] = LR"(SYSTEM\CurrentControlSet\Control\Network\{BEEFED00-7A4E-4E1B-9C2D-0123456789AB})";
constexpr wchar_t kConnectionKey[] =
    LR"(SYSTEM\CurrentControlSet\Control\Network\{BEEFED00-7A4E-4E1B-9C2D-0123456789AB}\{0D15EA5E-0000-4000-8000-000000000003}\Connection)";

using window_driver::MessageBoxes;

constexpr DWORD kAnswerBound = 200; // milliseconds

// Asks the window from another thread, as the system does to tell a hung window, and has it paint, every 50 ms while
// the test's thread runs the window's loop.
class Prober {
public:
    explicit Prober(HWND window)
        : thread_([this, window](std::stop_token stop) {
              while (!stop.stop_requested()) {
                  Probe(window);
                  ::Sleep(50);
              }
          }) {}

    int Probes() const { return probes_; }
    int Unanswered() const { return unanswered_; }
    int Unpainted() const { return unpainted_; }
    DWORD Longest() const { return longest_; }
    void Stop() {
        thread_.request_stop();
        thread_.join();
    }

private:
    void Probe(HWND window) {
        const ULONGLONG start = ::GetTickCount64();
        DWORD_PTR answer = 0;
        if (::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerBound, &answer) == 0) {
            ++unanswered_;
        } else {
            longest_ = std::max<DWORD>(longest_, static_cast<DWORD>(::GetTickCount64() - start));
        }
        ::InvalidateRect(window, nullptr, FALSE);
        bool painted = false;
        for (const ULONGLONG deadline = ::GetTickCount64() + kAnswerBound; !painted && ::GetTickCount64() < deadline;
             ::Sleep(5)) {
            painted = ::GetUpdateRect(window, nullptr, FALSE) == FALSE;
        }
        if (!painted) {
            ++unpainted_;
        }
        ++probes_;
    }

    std::atomic<int> probes_{0};
    std::atomic<int> unanswered_{0};
    std::atomic<int> unpainted_{0};
    std::atomic<DWORD> longest_{0};
    std::jthread thread_;
};

class ResponsiveWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        INITCOMMONCONTROLSEX controls{static_cast<DWORD>(sizeof(controls)), ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
        ::InitCommonControlsEx(&controls);
    }

    void SetUp() override {
        ASSERT_TRUE(window_driver::WriteConnection(kConnectionKey, L"Tarnelo Responsive LAN"));
        form_ = std::make_unique<TfrmIP>(::GetModuleHandleW(nullptr));
        form_->Show(SW_SHOWNORMAL);
        form_->FinishStartUp();
        window_driver::Settle(*form_);
    }

    void TearDown() override {
        form_.reset();
        window_driver::DiscardQuitMessages();
    }

    HWND Control(int id) const { return window_driver::FindControl(form_->Handle(), id); }

    // Presses the button and runs the window's loop until its job has shown its outcome, probing meanwhile.
    void PressAndProbe(int id) {
        ::SendMessageW(Control(id), BM_CLICK, 0, 0);
        EXPECT_TRUE(form_->JobRunning()) << "the press came back before the job ended";
        EXPECT_FALSE(::IsWindowEnabled(Control(id))) << "no second job of the page while one runs";
        EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_WAIT));
        Prober probe(form_->Handle());
        window_driver::Settle(*form_);
        probe.Stop();
        EXPECT_GT(probe.Probes(), 5);
        EXPECT_EQ(probe.Unanswered(), 0);
        EXPECT_LE(probe.Longest(), kAnswerBound);
        EXPECT_EQ(probe.Unpainted(), 0);
        EXPECT_TRUE(::IsWindowEnabled(Control(id)));
        EXPECT_NE(::GetCursor(), ::LoadCursorW(nullptr, IDC_WAIT));
    }

    const scratch::RegistryTree connections_{kClassKey};
    std::unique_ptr<TfrmIP> form_; // closed before the scratch connection goes
};

// netsh takes 10 seconds a run and fails: 20 seconds in all, then one message.
TEST_F(ResponsiveWindow, ApplyWithASlowNetshAnswersThroughoutAndShowsTheOutcomeAtTheEnd) {
    standin::Environment netsh;
    netsh.Set(L"TARNELO_STANDIN_SLEEP", L"10000");
    netsh.Set(L"TARNELO_STANDIN_EXIT", L"2");
    ::SendMessageW(Control(idChkAuto), BM_SETCHECK, BST_CHECKED, 0);
    const MessageBoxes boxes;
    PressAndProbe(idBtnApplyProfile);
    EXPECT_EQ(netsh.Records().size(), 2U);
    ASSERT_EQ(MessageBoxes::Seen().size(), 1U);
    EXPECT_EQ(MessageBoxes::Seen()[0].text.rfind(L"프로파일을 적용하지 못했습니다.", 0), 0U)
        << MessageBoxes::Seen()[0].text;
}

class NoEchoReplyResponsiveWindow : public ResponsiveWindow {
protected:
    void SetUp() override {
        if (!loopback::LoopbackOnly() ||
            !loopback::ReadHostFile(LR"(Z:\proc\sys\net\ipv4\icmp_echo_ignore_all)").starts_with("1")) {
            GTEST_SKIP() << "needs a network namespace of loopback alone that answers no echo";
        }
        ResponsiveWindow::SetUp();
    }
};

TEST_F(NoEchoReplyResponsiveWindow, APingWithoutReplyAnswersThroughoutAndSaysSoAtTheEnd) {
    form_->Trace().SetAddressText("127.0.0.1");
    const MessageBoxes boxes;
    PressAndProbe(idBtnIPtoHost);
    ASSERT_EQ(MessageBoxes::Seen().size(), 1U);
    EXPECT_EQ(MessageBoxes::Seen()[0].text, L"응답이 없음...");
}

// The program itself, started beside the tests, closed while a job runs.
class RunningProgram {
public:
    RunningProgram() {
        const std::wstring program = standin::TestDir() + L"IPTarnelo.exe";
        std::wstring commandLine = L"\"" + program + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &info)) {
            return;
        }
        process_.reset(info.hProcess);
        const win32::unique_handle thread(info.hThread);
        ::WaitForInputIdle(process_.get(), 10000);
        for (const ULONGLONG deadline = ::GetTickCount64() + 10000; window_ == nullptr && ::GetTickCount64() < deadline;
             ::Sleep(50)) {
            window_ = ::FindWindowW(L"TfrmIP", nullptr);
            DWORD pid = 0;
            if (window_ != nullptr && (::GetWindowThreadProcessId(window_, &pid), pid != info.dwProcessId)) {
                window_ = nullptr;
            }
        }
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram() {
        if (process_ && ::WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(process_.get(), 1);
            ::WaitForSingleObject(process_.get(), 5000);
        }
    }

    HWND Window() const { return window_; }
    HWND Control(int id) const { return window_driver::FindControl(window_, id); }

    // Closes the window as its close box does; answers how long the process took to end, or nothing.
    std::optional<ULONGLONG> Close(DWORD limit) const {
        const ULONGLONG start = ::GetTickCount64();
        ::PostMessageW(window_, WM_CLOSE, 0, 0);
        if (::WaitForSingleObject(process_.get(), limit) != WAIT_OBJECT_0) {
            return std::nullopt;
        }
        return ::GetTickCount64() - start;
    }

private:
    win32::unique_handle process_;
    HWND window_ = nullptr;
};

// netsh runs 10 seconds a command: closed during the first, the program waits for both (stopping between them would
// leave the connection half set), then ends with nothing left running.
TEST(ClosingDuringAJob, ApplyFinishesBothCommandsThenTheProgramEnds) {
    standin::Environment netsh;
    netsh.Set(L"TARNELO_STANDIN_SLEEP", L"10000");
    const scratch::RegistryTree connections{kClassKey};
    ASSERT_TRUE(window_driver::WriteConnection(kConnectionKey, L"Tarnelo Responsive LAN"));
    const RunningProgram program;
    ASSERT_NE(program.Window(), nullptr);
    ::SendMessageW(program.Control(idChkAuto), BM_SETCHECK, BST_CHECKED, 0);
    ::PostMessageW(program.Control(idBtnApplyProfile), BM_CLICK, 0, 0);
    for (const ULONGLONG deadline = ::GetTickCount64() + 10000;
         netsh.Records().empty() && ::GetTickCount64() < deadline; ::Sleep(50)) {
    }
    ASSERT_EQ(netsh.Records().size(), 1U);
    const auto took = program.Close(75000);
    ASSERT_TRUE(took.has_value()) << "the program did not end";
    EXPECT_LE(*took, 25000U);
    const auto records = netsh.Records();
    EXPECT_EQ(records.size(), 2U) << "both commands ran";
    for (const standin::Record& record : records) {
        EXPECT_FALSE(standin::EndRunning(record.pid)) << "netsh was left running";
    }
}

TEST(NoEchoReplyClosingDuringAJob, APingWithoutReplyEndsTheProgramAtOnce) {
    if (!loopback::LoopbackOnly()) {
        GTEST_SKIP() << "needs a network namespace of loopback alone";
    }
    const RunningProgram program;
    ASSERT_NE(program.Window(), nullptr);
    ::SendMessageW(program.Control(idTxtIP), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"127.0.0.1"));
    ::PostMessageW(program.Control(idBtnIPtoHost), BM_CLICK, 0, 0);
    ::Sleep(200);
    const auto took = program.Close(5000);
    ASSERT_TRUE(took.has_value()) << "the program did not end";
    EXPECT_EQ(::FindWindowW(L"#32770", L"IP Tarnelo"), nullptr) << "a box was left behind";
}

} // namespace
} // namespace tarnelo
