#pragma once

// The connection's state in words for the status bar, the saved profile it equals, and the profile values it gives
// the fields ("현재 설정 가져오기").

#include "ipconfig/ConnectionState.h"
#include "ipconfig/Profile.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnelo {

// The status bar when the system lists no adapter of the selected connection's key.
inline constexpr std::string_view kStatusNoAdapter = "이 연결의 현재 상태를 알 수 없음";
// The status bar when the adapters could not be read at all.
inline constexpr std::string_view kStatusUnreadable = "연결 상태를 읽지 못함";

// One line: "연결됨 · 고정 · 192.0.2.10 / 255.255.255.0 · 게이트웨이 192.0.2.1 · DNS 192.0.2.53, 192.0.2.54". With a
// profile name, the line names the profile in place of the mode.
std::string StatusLine(const ConnectionState& state, const std::optional<std::string>& profileName = std::nullopt);

// The name of the first profile whose settings the state has: a DHCP profile matches a DHCP state; a static one
// matches a static state that holds its address with its mask, its gateway (none when the field is empty) and its
// primary DNS server first (none when the field is empty), and its secondary second when the field is given. Values
// are compared as addresses, not as text; a field that is not an address matches nothing.
std::optional<std::string> MatchingProfile(const ConnectionState& state,
                                           const std::vector<std::pair<std::string, Profile>>& profiles);

// The status bar of the connection whose key name is connectionKey, from what the adapters' read gave (nothing when
// it failed): its state, naming the profile it equals, or why there is none to show.
std::string StatusLineFor(const std::optional<std::vector<AdapterRecord>>& adapters, std::string_view connectionKey,
                          const std::vector<std::pair<std::string, Profile>>& profiles);

// "현재 설정 가져오기" when the connection's state cannot be had (the read failed, or no adapter has its key).
inline constexpr std::string_view kCurrentSettingsUnavailable =
    "이 연결의 현재 설정을 읽지 못했습니다.\n\n연결을 사용할 수 있는지 확인한 뒤 다시 시도하십시오.";

// The values for the check box and the five fields: DHCP, the first address and its mask, the first gateway and the
// first two DNS servers; a value the state lacks is empty.
Profile ProfileFromState(const ConnectionState& state);

} // namespace tarnelo
