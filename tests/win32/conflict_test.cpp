// The second tab against the system: name services, the ICMP echo, the traces and message sending through the real
// window. They touch the network, so they run only inside a network namespace with nothing but loopback (as
// scripts/lib/wine-tests makes them); the tests named NoEchoReply* need one that answers no echo requests.

#include "StandIn.h"
#include "app/frame/TfrmIP.h"
#include "app/shared/ControlIds.h"
#include "conflict/NameLookup.h"
#include "conflict/NetBiosName.h"
#include "conflict/WorkstationReport.h"
#include "platform/win32/AnsiCodePage.h"
#include "platform/win32/IcmpClient.h"
#include "platform/win32/NameService.h"
#include "platform/win32/NetBios.h"
#include "platform/win32/Utf16.h"
#include "platform/win32/WorkstationQuery.h"
#include "text/Failure.h"
#include "win32/Loopback.h"
#include "win32/ScratchData.h"
#include "win32/WindowDriver.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnelo {
namespace {

enum class Needs { AnyEcho, EchoReplies, NoEchoReplies };

template <Needs needs> class Loopback : public ::testing::Test {
protected:
    void SetUp() override {
        if (!loopback::LoopbackOnly()) {
            GTEST_SKIP() << "runs only in a network namespace with nothing but loopback";
        }
        const bool ignored = loopback::ReadHostFile(LR"(Z:\proc\sys\net\ipv4\icmp_echo_ignore_all)").starts_with("1");
        if ((needs == Needs::EchoReplies && ignored) || (needs == Needs::NoEchoReplies && !ignored)) {
            GTEST_SKIP() << (ignored ? "echo requests go unanswered here" : "echo requests are answered here");
        }
    }
};

class ConflictNames : public Loopback<Needs::AnyEcho> {
protected:
    win32::WinsockSession winsock;
    win32::NameService names;
};

TEST_F(ConflictNames, ForwardLookUp) {
    EXPECT_EQ(HostToIP(names, "localhost"), "127.0.0.1");
    EXPECT_EQ(HostToIP(names, "127.0.0.1"), "127.0.0.1");
    EXPECT_EQ(HostToIP(names, "nohost.invalid"), "0.0.0.0");
}

TEST_F(ConflictNames, ReverseLookUp) {
    EXPECT_EQ(IPToHost(names, "127.0.0.1"), "localhost");
    EXPECT_EQ(IPToHost(names, "localhost"), ""); // not an address
    EXPECT_EQ(IPToHost(names, ""), "");
    EXPECT_EQ(IPToHost(names, "255.255.255.255"), "");
}

// One echo to loopback, by address and by a name the client resolves itself.
void PingLoopback(ReplyStatus expected) {
    win32::IcmpClient icmp;
    for (const char* host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        icmp.SetReceiveTimeout(1000);
        icmp.SetHost(host);
        icmp.Ping();
        EXPECT_EQ(icmp.Status(), expected);
    }
}

using ConflictEcho = Loopback<Needs::EchoReplies>;
using NoEchoReplyConflictEcho = Loopback<Needs::NoEchoReplies>;
using ConflictSystem = Loopback<Needs::AnyEcho>;

TEST_F(ConflictEcho, LoopbackAnswers) {
    PingLoopback(ReplyStatus::EchoReply);
}

TEST_F(NoEchoReplyConflictEcho, LoopbackTimesOut) {
    PingLoopback(ReplyStatus::TimedOut);
}

TEST_F(ConflictSystem, EchoToAHostThatDoesNotResolveThrows) {
    win32::IcmpClient icmp;
    icmp.SetReceiveTimeout(1000);
    for (const char* host : {"nohost.invalid", ""}) {
        SCOPED_TRACE(host);
        icmp.SetHost(host);
        EXPECT_THROW(icmp.Ping(), Failure);
    }
}

// The record as this machine's own workstation service fills it (Wine answers for the local name without the
// closing backslash only).
TEST_F(ConflictSystem, WorkstationQueryOfThisMachine) {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD length = MAX_COMPUTERNAME_LENGTH + 1;
    ASSERT_TRUE(::GetComputerNameW(name, &length));
    const auto info = win32::WorkstationQuery().GetInfo("\\\\" + win32::Narrow(name));
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->platformId, 500u);
    EXPECT_EQ(info->computerName, win32::Narrow(name));
    EXPECT_GE(info->versionMajor, 5u);
}

TEST_F(ConflictSystem, ReportOnAMachineThatDoesNotAnswerWritesNothing) {
    // The real workstation query and NetBIOS, asked about a name that leads nowhere.
    class Memo : public ITraceView {
    public:
        std::string AddressText() const override { return {}; }
        void SetAddressText(const std::string&) override {}
        std::string HostText() const override { return {}; }
        void SetHostText(const std::string&) override {}
        std::string MemoText() const override { return text; }
        void ClearMemo() override { text.clear(); }
        void AppendMemoLine(const std::string& line) override { text += line + "\r\n"; }
        std::string text;
    } memo;
    win32::WorkstationQuery workstation;
    win32::NetBios netbios;
    win32::AnsiCodePage ansi;
    WorkstationReport(memo, workstation, netbios, ansi).ReportWorkstation("nohost.invalid");
    EXPECT_EQ(memo.text, "");
}

// The NetBIOS name of a host in the system's ANSI code page; the test runs with Korean's, 949.
TEST(AnsiCodePage, NameAreaInTheSystemCodePage) {
    if (::GetACP() != 949) {
        GTEST_SKIP() << "needs the Korean ANSI code page";
    }
    win32::AnsiCodePage ansi;
    EXPECT_EQ(ansi.UpperCase("pc-é한글"), "PC-É한글");
    EXPECT_EQ(ansi.ToAnsi("가"), "\xB0\xA1");
    EXPECT_EQ(ansi.FromAnsi("\xB0\xA1 PC"), "가 PC");
    // Eight syllables of two bytes each: the eighth does not fit before the zero byte.
    const NetBiosName area = MakeNameArea("가가가가가가가가", ansi);
    EXPECT_EQ(std::string(area.begin(), area.end()),
              std::string("\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\0 ", 16));
}

using window_driver::MessageBoxes;

template <Needs needs> class WindowFixture : public Loopback<needs> {
protected:
    static void SetUpTestSuite() {
        INITCOMMONCONTROLSEX controls{static_cast<DWORD>(sizeof(controls)), ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
        ::InitCommonControlsEx(&controls);
    }

    void SetUp() override {
        Loopback<needs>::SetUp();
        if (this->IsSkipped()) {
            return;
        }
        window = std::make_unique<TfrmIP>(::GetModuleHandleW(nullptr));
        window->Show(SW_SHOWNOACTIVATE);
        window->FinishStartUp();
        form = &window->Trace();
    }

    void TearDown() override {
        window.reset();
        window_driver::DiscardQuitMessages();
    }

    HWND Control(int id) const { return window_driver::FindControl(window->Handle(), id); }

    // A click as the button reports it; a queued one waits in the thread's queue.
    void Click(int id, bool queued = false) const {
        const HWND button = Control(id);
        ASSERT_NE(button, nullptr);
        const WPARAM command = MAKEWPARAM(id, BN_CLICKED);
        if (queued) {
            ::PostMessageW(window->Handle(), WM_COMMAND, command, reinterpret_cast<LPARAM>(button));
        } else {
            ::SendMessageW(window->Handle(), WM_COMMAND, command, reinterpret_cast<LPARAM>(button));
            window_driver::Settle(*window);
        }
    }

    bool CommandWaiting() const {
        MSG msg{};
        // WM_QUIT passes every filter; only a click counts.
        return ::PeekMessageW(&msg, window->Handle(), WM_COMMAND, WM_COMMAND, PM_NOREMOVE) != FALSE &&
               msg.message == WM_COMMAND;
    }

    void ExpectNoReplyBoxes(std::size_t count) const {
        const auto& seen = MessageBoxes::Seen();
        ASSERT_EQ(seen.size(), count);
        for (const auto& box : seen) {
            EXPECT_EQ(box.caption, L"IP Tarnelo");
            EXPECT_EQ(box.text, L"응답이 없음...");
        }
    }

    std::unique_ptr<TfrmIP> window;
    TracePage* form = nullptr; // the page the tests drive, through its view
};

using ConflictWindow = WindowFixture<Needs::EchoReplies>;
using NoEchoReplyConflictWindow = WindowFixture<Needs::NoEchoReplies>;

TEST_F(ConflictWindow, AddressTraceNamesTheAddress) {
    const MessageBoxes boxes;
    form->SetAddressText("127.0.0.1");
    form->SetHostText("old name");
    Click(idBtnIPtoHost);
    EXPECT_EQ(form->HostText(), "localhost");
    ExpectNoReplyBoxes(0);
}

TEST_F(NoEchoReplyConflictWindow, AddressTraceSaysNoReplyOnceAndKeepsTheHost) {
    const MessageBoxes boxes;
    form->SetAddressText("127.0.0.1");
    form->SetHostText("old name");
    Click(idBtnIPtoHost);
    EXPECT_EQ(form->HostText(), "old name");
    ExpectNoReplyBoxes(1);
}

// A click that comes while a trace runs starts no second one: the trace buttons are off until it has shown its
// outcome.
TEST_F(ConflictWindow, AClickDuringATraceStartsNoSecondTrace) {
    const MessageBoxes boxes;
    form->SetAddressText("127.0.0.1");
    form->SetHostText("old name");
    Click(idBtnIPtoHost, true);
    Click(idBtnIPtoHost);
    EXPECT_FALSE(CommandWaiting());
    EXPECT_EQ(form->HostText(), "localhost");
    ExpectNoReplyBoxes(0);
}

TEST_F(NoEchoReplyConflictWindow, AClickDuringATraceStartsNoSecondTrace) {
    const MessageBoxes boxes;
    form->SetAddressText("127.0.0.1");
    form->SetHostText("old name");
    ::SendMessageW(window->Handle(), WM_COMMAND, MAKEWPARAM(idBtnIPtoHost, BN_CLICKED),
                   reinterpret_cast<LPARAM>(Control(idBtnIPtoHost)));
    EXPECT_FALSE(::IsWindowEnabled(Control(idBtnIPtoHost)));
    Click(idBtnIPtoHost);
    EXPECT_FALSE(CommandWaiting());
    EXPECT_TRUE(::IsWindowEnabled(Control(idBtnIPtoHost)));
    EXPECT_EQ(form->HostText(), "old name");
    ExpectNoReplyBoxes(1);
}

TEST_F(ConflictWindow, NameTraceShowsTheAddressAndEmptiesTheMemo) {
    const MessageBoxes boxes;
    struct Case {
        const char* host;
        const char* address;
    };
    for (const Case& c : {Case{"localhost", "127.0.0.1"}, Case{"nohost.invalid", "0.0.0.0"}}) {
        SCOPED_TRACE(c.host);
        form->ClearMemo();
        form->AppendMemoLine("earlier text");
        form->SetHostText(c.host);
        Click(idBtnHostToIP);
        EXPECT_EQ(form->AddressText(), c.address);
        EXPECT_EQ(form->HostText(), c.host);
        EXPECT_EQ(form->MemoText().find("earlier text"), std::string::npos);
    }
    ExpectNoReplyBoxes(0);
}

// The record the stand-in net.exe leaves: "pid<TAB>flags<TAB>show<TAB>folder<TAB>PATH<TAB>command line<LF>", the
// command line with any line breaks it carries.
struct NetRecord {
    DWORD pid = 0;
    DWORD flags = 0;
    DWORD show = 0;
    std::string commandLine;
};

std::optional<NetRecord> WaitForNetRecord(const std::wstring& log) {
    for (const ULONGLONG deadline = ::GetTickCount64() + 10000; ::GetTickCount64() < deadline; ::Sleep(20)) {
        const win32::unique_hfile file(::CreateFileW(log.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            continue;
        }
        std::string text;
        char buffer[4096];
        DWORD count = 0;
        while (::ReadFile(file.get(), buffer, sizeof buffer, &count, nullptr) && count > 0) {
            text.append(buffer, count);
        }
        if (text.empty() || text.back() != '\n') {
            continue;
        }
        const std::size_t a = text.find('\t');
        const std::size_t b = text.find('\t', a + 1);
        const std::size_t c = text.find('\t', b + 1);
        const std::size_t e = text.find('\t', text.find('\t', c + 1) + 1);
        return NetRecord{static_cast<DWORD>(std::stoul(text.substr(0, a))),
                         static_cast<DWORD>(std::stoul(text.substr(a + 1, b - a - 1))),
                         static_cast<DWORD>(std::stoul(text.substr(b + 1, c - b - 1))),
                         text.substr(e + 1, text.size() - e - 2)};
    }
    return std::nullopt;
}

TEST_F(ConflictWindow, SendStartsNetSendHiddenWithTheMemoAsItStands) {
    struct Case {
        const char* address;
        std::vector<std::string> lines;
        const char* commandLine;
    };
    const Case cases[] = {
        {"127.0.0.1", {"플랫폼 : NT", "IP 바꿔 주세요!"}, "net send 127.0.0.1 플랫폼 : NT\r\nIP 바꿔 주세요!\r\n"},
        {"", {}, "net send  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        const standin::Environment environment;                 // the stand-in's settings, cleared again afterwards
        const scratch::Path log(scratch::TempFileName(L"net")); // net.exe creates it
        ::SetEnvironmentVariableW(L"TARNELO_STANDIN_LOG", log.Get().c_str());
        // The stand-in stays a while, so that a handler that waited for it would be seen waiting.
        ::SetEnvironmentVariableW(L"TARNELO_STANDIN_SLEEP", L"10000");

        form->SetAddressText(c.address);
        form->ClearMemo();
        for (const std::string& line : c.lines) {
            form->AppendMemoLine(line);
        }
        Click(idBtnSendMsg);

        const auto record = WaitForNetRecord(log.Get().wstring());
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->commandLine, c.commandLine);
        EXPECT_NE(record->flags & STARTF_USESHOWWINDOW, 0u);
        EXPECT_EQ(record->show, SW_HIDE);
        EXPECT_TRUE(standin::EndRunning(record->pid)) << "the handler waited for net";
        EXPECT_EQ(form->AddressText(), c.address); // both fields keep their texts
        EXPECT_EQ("net send " + form->AddressText() + " " + form->MemoText(), c.commandLine);
    }
}

} // namespace
} // namespace tarnelo
