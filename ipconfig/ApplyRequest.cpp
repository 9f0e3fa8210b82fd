/*
 * Checks an apply request and turns it into netsh command lines. RequestShownIn takes the request
 * from the view. CheckRequest either refuses it with a message for the user or returns a
 * CheckedRequest holding only values that parsed. ConnectionRefusal checks the name against the
 * system's list. NetshSteps builds the commands from the checked request, in ApplyStep's order.
 */
#include "ipconfig/ApplyRequest.h"

#include "ipconfig/ProfileFields.h"
#include "ipconfig/ProfileView.h"

#include <algorithm>

namespace tarnelo {

namespace {

// Finds a field's label by its member pointer; a member not in kProfileFields gives an empty
// label.
std::string_view LabelOf(std::string Profile::*member) {
    for (const ProfileField& field : kProfileFields) {
        if (field.member == member) {
            return field.label;
        }
    }
    return {};
}

std::string Quoted(std::string_view label) {
    return "'" + std::string(label) + "'";
}

std::optional<std::string> ConnectionNameRefusal(const std::string& name) {
    if (name.empty()) {
        return "네트워크 연결을 고르지 않아서 아무것도 적용하지 않았습니다. 네트워크 연결을 고른 뒤 다시 "
               "적용하십시오.";
    }
    // Each netsh command puts the name between double quotes, so a quote or a control character
    // cannot appear in it.
    const bool unquotable = std::ranges::any_of(name, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == '"' || byte < 0x20 || byte == 0x7F;
    });
    if (unquotable) {
        return "네트워크 연결의 이름에 큰따옴표나 넣을 수 없는 문자(줄 바꿈 등)가 있어서 아무것도 적용하지 "
               "않았습니다.\n" +
               name + "\n\nWindows의 [네트워크 연결]에서 이 연결의 이름을 바꾼 뒤 다시 적용하십시오.";
    }
    return std::nullopt;
}

} // namespace

ApplyRequest RequestShownIn(const IProfileView& view) {
    return {view.ConnectionText(), ProfileShownIn(view)};
}

RequestCheck CheckRequest(const ApplyRequest& request) {
    if (auto refusal = ConnectionNameRefusal(request.connection)) {
        return {std::nullopt, std::move(*refusal)};
    }
    CheckedRequest checked;
    checked.connection_ = request.connection;
    checked.useDhcp_ = request.values.UseDHCP;
    // With DHCP on, the typed address values are neither parsed nor kept.
    if (checked.useDhcp_) {
        return {std::move(checked), {}};
    }
    // One slot per table row, in the table's order; a blank field leaves its slot empty.
    std::optional<IPv4> parsed[kProfileFields.size()];
    for (std::size_t i = 0; i < kProfileFields.size(); ++i) {
        const std::string& text = request.values.*kProfileFields[i].member;
        if (text.find_first_not_of(" \t") == std::string::npos) {
            continue; // empty, or blanks only
        }
        parsed[i] = ParseIPv4(text);
        if (!parsed[i]) {
            return {std::nullopt, Quoted(kProfileFields[i].label) +
                                      " 칸의 값이 IPv4 주소(예: 192.168.0.1)가 아니어서 아무것도 적용하지 "
                                      "않았습니다. 값을 고친 뒤 다시 적용하십시오."};
        }
    }
    // Named in the table's order.
    static_assert(kProfileFields[0].member == &Profile::IPAddress && kProfileFields[1].member == &Profile::SubnetMask &&
                  kProfileFields[2].member == &Profile::Gateway && kProfileFields[3].member == &Profile::PrimaryDNS &&
                  kProfileFields[4].member == &Profile::SecondaryDNS);
    // The static_assert above keeps these five names lined up with the slots.
    const auto& [address, mask, gateway, primaryDns, secondaryDns] = parsed;
    for (const auto& [value, member] :
         {std::pair{&address, &Profile::IPAddress}, std::pair{&mask, &Profile::SubnetMask}}) {
        // Address and mask are required; the gateway and both DNS servers may stay empty.
        if (!*value) {
            return {std::nullopt, Quoted(LabelOf(member)) +
                                      " 칸이 비어 있어서 아무것도 적용하지 않았습니다. 고정 주소에는 IP 주소와 서브넷 "
                                      "마스크가 모두 필요합니다. 값을 입력한 뒤 다시 적용하십시오."};
        }
    }
    // A mask that parsed can still be refused here, and the message shows the refused value back
    // in dotted form.
    if (!IsContiguousMask(*mask)) {
        return {std::nullopt, Quoted(LabelOf(&Profile::SubnetMask)) +
                                  " 칸의 값은 서브넷 마스크로 쓸 수 없어서 아무것도 적용하지 않았습니다.\n" +
                                  mask->Text() + "\n\n255.255.255.0이나 255.255.0.0처럼 입력한 뒤 다시 적용하십시오."};
    }
    // The secondary server is added at index 2 after the primary one (see NetshSteps), so it
    // cannot stand alone.
    if (secondaryDns && !primaryDns) {
        return {std::nullopt, "'보조 DNS 서버'만 있고 '기본 설정 DNS 서버'가 비어 있어서 아무것도 적용하지 "
                              "않았습니다. 기본 설정 DNS 서버를 입력하거나 보조 DNS 서버를 비우십시오."};
    }
    checked.address_ = *address;
    checked.mask_ = *mask;
    checked.gateway_ = gateway;
    checked.primaryDns_ = primaryDns;
    checked.secondaryDns_ = secondaryDns;
    return {std::move(checked), {}};
}

std::optional<std::string> ConnectionRefusal(const std::string& connection,
                                             const std::vector<std::string>& connections) {
    // Exact comparison: the name must match an entry as written.
    if (std::ranges::find(connections, connection) == connections.end()) {
        return "이 컴퓨터에 '" + connection +
               "' 네트워크 연결이 없어서 아무것도 적용하지 않았습니다. 네트워크 연결 목록을 확인한 뒤 다시 "
               "적용하십시오.";
    }
    return std::nullopt;
}

std::vector<NetshStep> NetshSteps(const CheckedRequest& request) {
    const std::string quoted = "\"" + request.Connection() + "\"";
    const std::string setDns = "netsh.exe interface ip set dns " + quoted;
    const std::string setAddress = "netsh.exe interface ip set address " + quoted;
    // DHCP gives two steps, DNS then address, and no secondary step.
    if (request.UseDHCP()) {
        return {{ApplyStep::Dns, setDns + " source=dhcp"}, {ApplyStep::Address, setAddress + " source=dhcp"}};
    }
    std::vector<NetshStep> steps;
    // validate=no: the DNS server is set before the address, so on a switch to another network it cannot be
    // reached yet, and a check would report as failed a setting that was stored.
    if (const auto& dns = request.PrimaryDns()) {
        steps.push_back({ApplyStep::Dns, setDns + " static " + dns->Text() + " primary validate=no"});
    } else {
        // Without a primary server the DNS setting is set to none, and no secondary step follows,
        // because CheckRequest refuses a secondary server on its own.
        steps.push_back({ApplyStep::Dns, setDns + " static none"});
    }
    if (const auto& dns = request.SecondaryDns()) {
        steps.push_back({ApplyStep::SecondaryDns,
                         "netsh.exe interface ip add dns " + quoted + " " + dns->Text() + " index=2 validate=no"});
    }
    std::string address = setAddress + " static " + request.Address().Text() + " " + request.Mask().Text();
    // The closing 1 is the gateway's metric; without a gateway there is neither.
    if (const auto& gateway = request.Gateway()) {
        address += " " + gateway->Text() + " 1";
    }
    // The address step comes last, after DNS, so there are at most three steps, which matches the
    // kMaxSteps limit that DecodeOutcome enforces.
    steps.push_back({ApplyStep::Address, std::move(address)});
    return steps;
}

} // namespace tarnelo
