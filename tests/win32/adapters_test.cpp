// The adapter reader and the change notices against Wine's view of the test's network namespace, where
// scripts/lib/wine-tests --veth has put 192.0.2.10/24 on one end of a veth pair (VethNamespace.h).

#include "ipconfig/AppliedCheck.h"
#include "ipconfig/ConnectionNames.h"
#include "ipconfig/ConnectionState.h"
#include "ipconfig/ConnectionStatus.h"
#include "ipconfig/IPv4Text.h"
#include "platform/NoticeGate.h"
#include "platform/win32/Adapters.h"
#include "platform/win32/ChangeNotices.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Registry.h"
#include "platform/win32/Utf16.h"
#include "win32/ScratchData.h"
#include "win32/VethNamespace.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>

namespace tarnelo {
namespace {

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::HasSubstr;

// value() throws on text that does not parse, which fails the test; only literal addresses are
// passed.
IPv4Number Ip(const char* text) {
    return ParseIPv4Number(text).value();
}

class VethAdapters : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test of the suite is skipped when TARNELO_VETH_ADAPTER is unset.
        if (guid_.empty()) {
            GTEST_SKIP() << "needs the veth pair of scripts/lib/wine-tests --veth";
        }
    }

    // The state of the veth adapter now; fails the test when it cannot be had.
    std::optional<ConnectionState> VethState() const {
        // Reads every adapter afresh on each call, so a state taken after a namespace change shows
        // that change.
        const auto records = adapters_.Read();
        if (!records) {
            ADD_FAILURE() << "GetAdaptersAddresses failed";
            // Returns nothing after recording the failure, so callers assert on the optional
            // before using it.
            return std::nullopt;
        }
        const AdapterRecord* adapter = FindAdapter(*records, guid_);
        if (adapter == nullptr) {
            ADD_FAILURE() << "no adapter " << guid_;
            return std::nullopt;
        }
        return StateOf(*adapter);
    }

    // Compares the address alone, ignoring the mask and condition of each held entry.
    static bool Holds(const ConnectionState& state, const char* address) {
        return std::any_of(state.addresses.begin(), state.addresses.end(),
                           [&](const ConnectionState::Address& held) { return held.address == Ip(address); });
    }

    static void ChangeNamespace(const char* what) { veth::ChangeNamespace(what); }

    const std::string guid_ = veth::AdapterGuid();
    win32::Adapters adapters_;
};

TEST_F(VethAdapters, ReaderSeesTheAddressItsMaskAndTheGateway) {
    const auto state = VethState();
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->connected);
    // The address must come with its /24 mask and be reported usable; the gateway is the route's
    // next hop.
    EXPECT_THAT(state->addresses,
                Contains(ConnectionState::Address{Ip("192.0.2.10"), Ip("255.255.255.0"), AddressCondition::Usable}));
    EXPECT_THAT(state->gateways, Contains(Ip("192.0.2.1")));
    EXPECT_THAT(StatusLine(*state), HasSubstr("192.0.2.10 / 255.255.255.0 · 게이트웨이 192.0.2.1"));
}

TEST_F(VethAdapters, BufferTooSmallIsGrownAsTheSystemAsks) {
    // The reader is given 8 as its starting size; it must still succeed and match what the default
    // reader returns.
    const auto grown = win32::Adapters(8).Read();
    ASSERT_TRUE(grown) << "a short buffer is no failure";
    EXPECT_EQ(grown, adapters_.Read());
    EXPECT_NE(FindAdapter(*grown, guid_), nullptr);
}

TEST_F(VethAdapters, RegistryConnectionWithTheAdaptersGuidShowsItsAddress) {
    // The process id keeps concurrent runs apart, e.g. SOFTWARE\TarneloTest\Adapters1234.
    const std::string base = R"(SOFTWARE\TarneloTest\Adapters)" + std::to_string(::GetCurrentProcessId());
    const scratch::RegistryTree scratch(win32::Widen(base), L"SOFTWARE\\TarneloTest");
    // The key as Windows writes it, in capitals; Wine's adapter names are the same GUIDs.
    win32::unique_hkey key;
    // base\{Class}\<guid>\Connection follows the same layout as the class key under which the
    // window tests write their connection.
    ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE,
                                win32::Widen(base + R"(\{Class}\)" + guid_ + R"(\Connection)").c_str(), 0, nullptr, 0,
                                KEY_ALL_ACCESS, nullptr, key.put(), nullptr),
              ERROR_SUCCESS);
    // A non-ASCII name checks the UTF-16 value against the UTF-8 text ReadConnections returns.
    const std::wstring name = L"이더넷 2";
    ::RegSetValueExW(key.get(), L"Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()),
                     static_cast<DWORD>((name.size() + 1) * sizeof(wchar_t)));

    const auto connections = ReadConnections(win32::Registry(), base);
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_EQ(connections[0].name, "이더넷 2");
    EXPECT_THAT(StatusLineFor(adapters_.Read(), connections[0].key, {}), HasSubstr("192.0.2.10 / 255.255.255.0"));
}

TEST_F(VethAdapters, CheckAfterApplySeesAnAddressComeAndGo) {
    win32::ChangeWait wait; // made before the change, as Apply makes it before netsh runs

    ChangeNamespace("add");
    const AppliedSetting added{false, Ip("192.0.2.11"), Ip("255.255.255.0")};
    const AppliedCheck took = CheckApplied(added, guid_, adapters_, wait, 5s);
    EXPECT_EQ(took.kind, AppliedCheck::Kind::Took) << StatusLine(took.shown);

    ChangeNamespace("del");
    // The same wait is reused; with the address gone the check must give up after its 1-second
    // deadline and report the state it last saw.
    const AppliedCheck gone = CheckApplied(added, guid_, adapters_, wait, 1s);
    EXPECT_EQ(gone.kind, AppliedCheck::Kind::NeverTook);
    EXPECT_TRUE(Holds(gone.shown, "192.0.2.10"));
    EXPECT_FALSE(Holds(gone.shown, "192.0.2.11"));
}

TEST_F(VethAdapters, ChangeOfAnAddressIsAnnounced) {
    // Atomic, as the callback may run on a thread other than the test's.
    std::atomic<int> notices{0};
    // Manual-reset, so a notice stays signalled until ResetEvent clears it between the two
    // changes.
    const win32::unique_handle noticed(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    {
        win32::ChangeNotices listening([&] {
            ++notices;
            ::SetEvent(noticed.get());
        });
        // Wine 8 takes the registrations without a handle and never calls back: a fact of Wine, not a fault here.
        if (!listening.Listening()) {
            GTEST_SKIP() << "this system offers no change notices; the check after Apply reads again instead";
        }
        ChangeNamespace("add");
        EXPECT_EQ(::WaitForSingleObject(noticed.get(), 5000), WAIT_OBJECT_0) << "no notice of an added address";
        ::ResetEvent(noticed.get());
        ChangeNamespace("del");
        EXPECT_EQ(::WaitForSingleObject(noticed.get(), 5000), WAIT_OBJECT_0) << "no notice of a removed address";
    }
    // The listener has been destroyed at the end of the block above; any rise after the 200 ms
    // pause came from a notice after cancellation.
    const int counted = notices;
    ::Sleep(200);
    EXPECT_EQ(notices.load(), counted) << "a notice after the registrations were cancelled";
}

// What each notice does for the window, driven by hand as Wine sends none: one message for a burst, the next after
// the window handled it.
TEST(ChangeNoticeTest, PostsOneMessageUntilTheWindowHandlesIt) {
    constexpr UINT kChanged = WM_APP + 23;
    // A message-only window, enough to receive posted messages.
    const win32::unique_hwnd window(
        ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
    ASSERT_TRUE(window);
    NoticeGate gate;
    // Removes and counts each waiting kChanged message, which also plays the window having taken
    // them.
    const auto pending = [&] {
        int count = 0;
        MSG message;
        while (::PeekMessageW(&message, window.get(), kChanged, kChanged, PM_REMOVE)) {
            ++count;
        }
        return count;
    };

    // Five notices in a burst yield a single message while the gate is held.
    for (int i = 0; i < 5; ++i) {
        win32::PostChangeNotice(window.get(), kChanged, gate);
    }
    EXPECT_EQ(pending(), 1);
    // The first message has been removed but the gate is still held, so this post adds nothing.
    win32::PostChangeNotice(window.get(), kChanged, gate);
    EXPECT_EQ(pending(), 0) << "the window has not handled the first yet";
    // Closing the gate plays the window having handled the message, letting the next notice
    // through.
    gate.Close();
    win32::PostChangeNotice(window.get(), kChanged, gate);
    EXPECT_EQ(pending(), 1);

    HWND gone = nullptr;
    {
        const win32::unique_hwnd closed(
            ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
        // The handle outlives its window, which is destroyed at the end of the block, so a post to
        // it fails.
        gone = closed.get();
    }
    gate.Close();
    win32::PostChangeNotice(gone, kChanged, gate); // cannot be posted
    EXPECT_TRUE(gate.Open()) << "a message that was not posted holds nothing back";
}

} // namespace
} // namespace tarnelo
