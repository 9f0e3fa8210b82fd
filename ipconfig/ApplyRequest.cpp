#include "ipconfig/ApplyRequest.h"

#include "ipconfig/ProfileView.h"
#include "text/Fields.h"

#include <algorithm>
#include <array>

namespace tarnelo {

namespace {

// The first field names the layout, so that a copy of another version refuses rather than misreads.
constexpr std::string_view kRequestTag = "IPTarnelo-apply-1";

struct FieldOf {
    std::string Profile::*member;
    std::string_view label; // as the window shows it
};

constexpr std::array<FieldOf, 5> kFields = {{
    {&Profile::IPAddress, "IP 주소"},
    {&Profile::SubnetMask, "서브넷 마스크"},
    {&Profile::Gateway, "기본 게이트웨이"},
    {&Profile::PrimaryDNS, "기본 설정 DNS 서버"},
    {&Profile::SecondaryDNS, "보조 DNS 서버"},
}};

} // namespace

ApplyRequest RequestShownIn(const IProfileView& view) {
    ApplyRequest request;
    request.connection = view.ConnectionText();
    request.values.UseDHCP = view.AutoChecked();
    request.values.IPAddress = view.FieldText(AddressField::IPAddress);
    request.values.SubnetMask = view.FieldText(AddressField::SubnetMask);
    request.values.Gateway = view.FieldText(AddressField::Gateway);
    request.values.PrimaryDNS = view.FieldText(AddressField::PrimaryDNS);
    request.values.SecondaryDNS = view.FieldText(AddressField::SecondaryDNS);
    return request;
}

std::string DnsCommand(const ApplyRequest& request) {
    if (request.values.UseDHCP) {
        return "netsh.exe interface ip set dns \"" + request.connection + "\" source=dhcp";
    }
    return "netsh.exe interface ip set dns \"" + request.connection + "\" static " + request.values.PrimaryDNS +
           " primary";
}

std::string AddressCommand(const ApplyRequest& request) {
    if (request.values.UseDHCP) {
        return "netsh.exe interface ip set address \"" + request.connection + "\" source=dhcp";
    }
    // The closing 1 is the gateway metric.
    return "netsh.exe interface ip set address \"" + request.connection + "\" static " + request.values.IPAddress +
           " " + request.values.SubnetMask + " " + request.values.Gateway + " 1";
}

bool IsDottedIPv4(std::string_view text) {
    int parts = 0;
    while (true) {
        std::size_t digits = 0;
        int value = 0;
        while (digits < text.size() && digits < 4 && text[digits] >= '0' && text[digits] <= '9') {
            value = value * 10 + (text[digits] - '0');
            ++digits;
        }
        if (digits == 0 || digits > 3 || value > 255) {
            return false;
        }
        text.remove_prefix(digits);
        if (++parts == 4) {
            return text.empty();
        }
        if (text.empty() || text.front() != '.') {
            return false;
        }
        text.remove_prefix(1);
    }
}

std::optional<std::string> ValuesRefusal(const Profile& values) {
    for (const FieldOf& field : kFields) {
        const std::string& text = values.*field.member;
        if (!text.empty() && !IsDottedIPv4(text)) {
            std::string message = "'";
            message += field.label;
            message += "' 칸의 값이 IPv4 주소(예: 192.168.0.1)가 아니어서 아무것도 적용하지 않았습니다.";
            return message;
        }
    }
    return std::nullopt;
}

std::optional<std::string> RequestRefusal(const ApplyRequest& request, const std::vector<std::string>& connections) {
    if (std::find(connections.begin(), connections.end(), request.connection) == connections.end()) {
        return "이 컴퓨터에 '" + request.connection + "' 네트워크 연결이 없어서 아무것도 적용하지 않았습니다.";
    }
    return ValuesRefusal(request.values);
}

std::string EncodeRequest(const ApplyRequest& request) {
    const Profile& v = request.values;
    return EncodeFields({std::string(kRequestTag), request.connection, v.UseDHCP ? "1" : "0", v.IPAddress, v.SubnetMask,
                         v.Gateway, v.PrimaryDNS, v.SecondaryDNS});
}

std::optional<ApplyRequest> DecodeRequest(std::string_view bytes) {
    const auto fields = DecodeFields(bytes, 8);
    if (!fields || (*fields)[0] != kRequestTag || ((*fields)[2] != "0" && (*fields)[2] != "1")) {
        return std::nullopt;
    }
    const auto& f = *fields;
    ApplyRequest request;
    request.connection = f[1];
    request.values = {f[2] == "1", f[3], f[4], f[5], f[6], f[7]};
    return request;
}

} // namespace tarnelo
