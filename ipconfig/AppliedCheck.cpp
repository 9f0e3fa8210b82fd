/*
 * Decides whether an applied setting has shown up on a named adapter. AppliedSettingOf turns the
 * profile into what to look for, DHCP or an address with its mask. CheckApplied reads the adapters
 * again and again, passes each state to Shows, and keeps the last state it read. It stops at the
 * first Yes or Never, or at the deadline. AppliedCheckMessage turns the result into text for the
 * user, if there is any to give.
 */
#include "ipconfig/AppliedCheck.h"

#include "ipconfig/ConnectionStatus.h"
#include "ipconfig/IPv4Text.h"
#include "platform/Adapters.h"
#include "platform/ChangeWait.h"

#include <algorithm>

namespace tarnelo {

namespace {

// Yes and Never end the check; NotYet waits for the next change or interval.
enum class Showing { Yes, NotYet, Never };

Showing Shows(const ConnectionState& state, const AppliedSetting& applied) {
    if (applied.dhcp) {
        // With DHCP applied, only the connection's DHCP flag counts, and no address is compared.
        return state.dhcp ? Showing::Yes : Showing::NotYet;
    }
    // A static setting is not shown while the connection still uses DHCP.
    if (state.dhcp) {
        return Showing::NotYet;
    }
    for (const ConnectionState::Address& held : state.addresses) {
        if (held.address == applied.address && held.mask == applied.mask) {
            switch (held.condition) {
            case AddressCondition::Usable:
                return Showing::Yes;
            case AddressCondition::Duplicate:
                return Showing::Never;
            // The system is still checking a tentative address, so the loop goes on; another
            // matching entry may still decide, or else the answer is NotYet.
            case AddressCondition::Tentative:
                break;
            }
        }
    }
    return Showing::NotYet;
}

} // namespace

std::optional<AppliedSetting> AppliedSettingOf(const Profile& values) {
    if (values.UseDHCP) {
        // Address and mask stay zero for DHCP; Shows never reads them then.
        return AppliedSetting{true, 0, 0};
    }
    const auto address = ParseIPv4Number(values.IPAddress);
    const auto mask = ParseIPv4Number(values.SubnetMask);
    if (!address || !mask) {
        return std::nullopt;
    }
    return AppliedSetting{false, *address, *mask};
}

AppliedCheck CheckApplied(const AppliedSetting& applied, std::string_view adapterName, const IAdapters& adapters,
                          IChangeWait& wait, std::chrono::milliseconds within) {
    const auto deadline = wait.Now() + within;
    std::optional<ConnectionState> last;
    for (;;) {
        if (const auto records = adapters.Read()) {
            const AdapterRecord* adapter = FindAdapter(*records, adapterName);
            if (adapter != nullptr) {
                last = StateOf(*adapter);
                switch (Shows(*last, applied)) {
                case Showing::Yes:
                    return {AppliedCheck::Kind::Took, *last};
                case Showing::Never:
                    return {AppliedCheck::Kind::AddressInUse, *last};
                case Showing::NotYet:
                    break;
                }
            } else if (!last) {
                return {AppliedCheck::Kind::AdapterUnknown, {}};
            }
            // An adapter seen before and missing now is being reset by its driver: it comes back.
        }
        const auto now = wait.Now();
        if (now >= deadline) {
            break;
        }
        // Waits at most one interval and never past the deadline: with 300 ms left, it waits 300
        // ms, not 500.
        wait.WaitForChange(
            std::min(kAppliedRecheckInterval, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now)));
    }
    // If something was read, what it last showed is reported; if nothing ever was, the adapters
    // were unreadable.
    return last ? AppliedCheck{AppliedCheck::Kind::NeverTook, *last} : AppliedCheck{AppliedCheck::Kind::Unreadable, {}};
}

std::optional<std::string> AppliedCheckMessage(const AppliedCheck& check) {
    switch (check.kind) {
    case AppliedCheck::Kind::NeverTook:
        return "적용한 설정이 연결에 나타나지 않았습니다. 지금 연결의 상태는 다음과 같습니다.\n" +
               StatusLine(check.shown) + "\n\n연결을 확인한 뒤 다시 적용하십시오.";
    case AppliedCheck::Kind::AddressInUse:
        return "적용한 주소를 다른 컴퓨터가 쓰고 있어 연결이 그 주소를 쓰지 않습니다. 지금 연결의 상태는 다음과 "
               "같습니다.\n" +
               StatusLine(check.shown) +
               "\n\n‘IP 충돌 Tarnelo’ 탭에서 그 주소를 쓰는 컴퓨터를 찾거나, 다른 주소를 적용하십시오.";
    case AppliedCheck::Kind::Unreadable:
        return std::string("설정을 적용했지만, 연결 상태를 읽지 못해 적용되었는지 확인하지 못했습니다.\n\n"
                           "잠시 뒤 연결 상태를 확인하십시오.");
    case AppliedCheck::Kind::Took:
    case AppliedCheck::Kind::AdapterUnknown:
        break;
    }
    return std::nullopt;
}

} // namespace tarnelo
