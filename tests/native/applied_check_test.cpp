#include "AdapterFakes.h"
#include "ipconfig/AppliedCheck.h"
#include "platform/Adapters.h"
#include "platform/ChangeWait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace tarnelo {
namespace {

using namespace std::chrono_literals;
using fakes::Ip;
using fakes::kEthernetGuid;
using fakes::Unicast;

// A clock that moves only when the check waits. A wait ends at the next change when one is due within it, else
// when its time is up.
class FakeWait final : public IChangeWait {
public:
    std::chrono::steady_clock::time_point now{};
    std::vector<std::chrono::steady_clock::time_point> changes; // when the system reports a change
    int waits = 0;

    std::chrono::steady_clock::time_point Now() const override { return now; }
    void WaitForChange(std::chrono::milliseconds upTo) override {
        ++waits;
        const auto end = now + upTo;
        for (const auto change : changes) {
            if (change > now && change <= end) {
                now = change;
                return;
            }
        }
        now = end;
    }
};

// Answers each read with what the system shows at the fake clock's time.
class ScriptedAdapters final : public IAdapters {
public:
    ScriptedAdapters(const FakeWait& wait,
                     std::function<std::optional<std::vector<AdapterRecord>>(std::chrono::milliseconds)> at)
        : wait_(wait), at_(std::move(at)) {}
    mutable int reads = 0;

    std::optional<std::vector<AdapterRecord>> Read() const override {
        ++reads;
        return at_(std::chrono::duration_cast<std::chrono::milliseconds>(wait_.now.time_since_epoch()));
    }

private:
    const FakeWait& wait_;
    std::function<std::optional<std::vector<AdapterRecord>>(std::chrono::milliseconds)> at_;
};

AdapterRecord Before() {
    AdapterRecord adapter = fakes::StaticAdapter();
    adapter.addresses = {Unicast("198.51.100.7", 24)};
    return adapter;
}

AdapterRecord After(AddressCondition condition = AddressCondition::Usable) {
    AdapterRecord adapter = fakes::StaticAdapter();
    adapter.addresses = {Unicast("192.0.2.10", 24, condition)};
    return adapter;
}

const AppliedSetting kStatic{false, Ip("192.0.2.10"), Ip("255.255.255.0")};

class AppliedCheckTest : public ::testing::Test {
protected:
    AppliedCheck Check(const AppliedSetting& applied,
                       std::function<std::optional<std::vector<AdapterRecord>>(std::chrono::milliseconds)> at,
                       const std::string& guid = kEthernetGuid) {
        ScriptedAdapters adapters(wait, std::move(at));
        const AppliedCheck check = CheckApplied(applied, guid, adapters, wait);
        reads = adapters.reads;
        return check;
    }

    FakeWait wait;
    int reads = 0;
};

TEST_F(AppliedCheckTest, TookAtOnce) {
    const auto check = Check(kStatic, [](auto) { return std::vector{After()}; });
    EXPECT_EQ(check.kind, AppliedCheck::Kind::Took);
    EXPECT_EQ(check.shown, StateOf(After()));
    EXPECT_EQ(wait.waits, 0);
    EXPECT_EQ(AppliedCheckMessage(check), std::nullopt);
}

TEST_F(AppliedCheckTest, TookLateIsSeenAtTheChangeTheSystemReports) {
    wait.changes = {std::chrono::steady_clock::time_point(3200ms)};
    const auto check = Check(kStatic, [](auto t) { return std::vector{t < 3200ms ? Before() : After()}; });
    EXPECT_EQ(check.kind, AppliedCheck::Kind::Took);
    EXPECT_EQ(wait.now.time_since_epoch(), 3200ms) << "not at the next interval after it";
}

TEST_F(AppliedCheckTest, TookLateWithoutANoticeIsSeenAtTheNextInterval) {
    const auto check = Check(kStatic, [](auto t) {
        // Checked first, then usable: a tentative address has not been taken yet.
        return std::vector{t < 2000ms ? Before()
                                      : After(t < 4200ms ? AddressCondition::Tentative : AddressCondition::Usable)};
    });
    EXPECT_EQ(check.kind, AppliedCheck::Kind::Took);
    EXPECT_EQ(wait.now.time_since_epoch(), 4500ms);
}

TEST_F(AppliedCheckTest, NeverTookAfterTenSecondsShowsWhatTheConnectionHas) {
    const auto check = Check(kStatic, [](auto) { return std::vector{Before()}; });
    EXPECT_EQ(check.kind, AppliedCheck::Kind::NeverTook);
    EXPECT_EQ(check.shown, StateOf(Before()));
    EXPECT_EQ(wait.now.time_since_epoch(), kAppliedCheckTime) << "not a moment longer";
    EXPECT_EQ(reads, 21) << "at the start and after each half second";
    EXPECT_EQ(
        AppliedCheckMessage(check),
        "적용한 설정이 연결에 나타나지 않았습니다. 지금 연결의 상태는 다음과 같습니다.\n연결됨 · 고정 · 198.51.100.7 / "
        "255.255.255.0 · "
        "게이트웨이 192.0.2.1 · DNS 192.0.2.53, 192.0.2.54\n\n연결을 확인한 뒤 다시 적용하십시오.");
}

TEST_F(AppliedCheckTest, AddressAnotherMachineHoldsEndsTheCheckAtOnce) {
    const auto check = Check(kStatic, [](auto) { return std::vector{After(AddressCondition::Duplicate)}; });
    EXPECT_EQ(check.kind, AppliedCheck::Kind::AddressInUse);
    EXPECT_EQ(check.shown, StateOf(After(AddressCondition::Duplicate)));
    EXPECT_EQ(wait.waits, 0);
    EXPECT_EQ(
        AppliedCheckMessage(check),
        "적용한 주소를 다른 컴퓨터가 쓰고 있어 연결이 그 주소를 쓰지 않습니다. 지금 연결의 상태는 다음과 같습니다.\n"
        "연결됨 · 고정 · "
        "192.0.2.10 / 255.255.255.0 (다른 컴퓨터와 충돌) · 게이트웨이 192.0.2.1 · DNS 192.0.2.53, 192.0.2.54\n\n"
        "‘IP 충돌 Tarnelo’ 탭에서 그 주소를 쓰는 컴퓨터를 찾거나, 다른 주소를 적용하십시오.");
}

TEST_F(AppliedCheckTest, ChangedToSomethingElse) {
    AdapterRecord other = Before();
    other.addresses = {Unicast("192.0.2.10", 16)}; // the address, with another mask
    const auto check = Check(kStatic, [&](auto t) { return std::vector{t < 1000ms ? Before() : other}; });
    EXPECT_EQ(check.kind, AppliedCheck::Kind::NeverTook);
    EXPECT_EQ(check.shown, StateOf(other));
}

TEST_F(AppliedCheckTest, DhcpTakesWhenTheAdapterSaysDhcpWhateverItsAddress) {
    AdapterRecord leased = Before();
    leased.dhcpEnabled = true;
    leased.addresses = {Unicast("169.254.3.4", 16)};
    const auto check = Check({true, 0, 0}, [&](auto t) { return std::vector{t < 700ms ? Before() : leased}; });
    EXPECT_EQ(check.kind, AppliedCheck::Kind::Took);

    EXPECT_EQ(Check(kStatic, [&](auto) { return std::vector{leased}; }).kind, AppliedCheck::Kind::NeverTook)
        << "a static address on a connection still on DHCP";
}

TEST_F(AppliedCheckTest, UnknownAdapterIsNotCheckedAndTellsNothing) {
    const auto check = Check(
        kStatic, [](auto) { return std::vector{After()}; }, "{00000000-0000-0000-0000-000000000000}");
    EXPECT_EQ(check.kind, AppliedCheck::Kind::AdapterUnknown);
    EXPECT_EQ(wait.waits, 0);
    EXPECT_EQ(AppliedCheckMessage(check), std::nullopt);
}

TEST_F(AppliedCheckTest, AdapterGoneForAMomentIsWaitedFor) {
    const auto check = Check(kStatic, [](auto t) {
        return t < 1000ms ? std::vector{Before()} : t < 3000ms ? std::vector<AdapterRecord>{} : std::vector{After()};
    });
    EXPECT_EQ(check.kind, AppliedCheck::Kind::Took);
}

TEST_F(AppliedCheckTest, ReadsThatFailAreTriedAgainAndNeverTakenForAState) {
    const auto late =
        Check(kStatic, [](auto t) { return t < 2000ms ? std::nullopt : std::optional(std::vector{After()}); });
    EXPECT_EQ(late.kind, AppliedCheck::Kind::Took);

    wait.now = {};
    const auto never = Check(kStatic, [](auto) { return std::optional<std::vector<AdapterRecord>>(); });
    EXPECT_EQ(never.kind, AppliedCheck::Kind::Unreadable);
    EXPECT_TRUE(AppliedCheckMessage(never).has_value());
}

TEST(AppliedSettingTest, FromTheAppliedValues) {
    EXPECT_EQ(AppliedSettingOf({true, "아무것", "", "", "", ""}), (AppliedSetting{true, 0, 0}));
    EXPECT_EQ(AppliedSettingOf({false, "192.0.2.10", "255.255.255.0", "", "", ""}), kStatic);
    EXPECT_EQ(AppliedSettingOf({false, "192.0.2.10", "", "", "", ""}), std::nullopt);
}

} // namespace
} // namespace tarnelo
