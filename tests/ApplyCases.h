#pragma once

// Profiles and the netsh lines that applying each records, or the refusal it meets instead. Every way of applying
// is held to this one table: the window with administrator rights, the window through the elevated copy, and a
// shortcut's /apply; natively against fakes (tests/native) and end to end under Wine (tests/win32). In the lines,
// <c> stands for the connection's name.

#include "ipconfig/Profile.h"

#include <string>
#include <vector>

namespace tarnelo::apply_cases {

struct ApplyCase {
    const char* name;
    Profile values;
    std::vector<std::string> lines; // what netsh is started with, in order; none for a refusal
    std::string refusal;            // the message of a refusal, empty when the lines run
};

inline std::string WithConnection(const std::string& line, const std::string& connection) {
    std::string text = line;
    if (const auto at = text.find("<c>"); at != std::string::npos) {
        text.replace(at, 3, connection);
    }
    return text;
}

inline std::vector<std::string> LinesFor(const ApplyCase& c, const std::string& connection) {
    std::vector<std::string> lines;
    for (const std::string& line : c.lines) {
        lines.push_back(WithConnection(line, connection));
    }
    return lines;
}

inline const std::string kDnsPrimary = R"(netsh.exe interface ip set dns "<c>" static 192.0.2.53 primary validate=no)";
inline const std::string kDnsNone = R"(netsh.exe interface ip set dns "<c>" static none)";
inline const std::string kDnsSecondary = R"(netsh.exe interface ip add dns "<c>" 192.0.2.54 index=2 validate=no)";
inline const std::string kAddressWithGateway =
    R"(netsh.exe interface ip set address "<c>" static 192.0.2.10 255.255.255.0 192.0.2.1 1)";
inline const std::string kAddressWithoutGateway =
    R"(netsh.exe interface ip set address "<c>" static 192.0.2.10 255.255.255.0)";

inline std::string NotAnAddress(const char* label) {
    return std::string("'") + label +
           "' 칸의 값이 IPv4 주소(예: 192.168.0.1)가 아니어서 아무것도 적용하지 않았습니다. 값을 고친 "
           "뒤 다시 적용하십시오.";
}

inline std::string Empty(const char* label) {
    return std::string("'") + label +
           "' 칸이 비어 있어서 아무것도 적용하지 않았습니다. 고정 주소에는 IP 주소와 서브넷 마스크가 모두 "
           "필요합니다. 값을 입력한 뒤 다시 적용하십시오.";
}

inline const std::vector<ApplyCase>& Cases() {
    static const std::vector<ApplyCase> cases = {
        {"Complete",
         {false, "192.0.2.10", "255.255.255.0", "192.0.2.1", "192.0.2.53", "192.0.2.54"},
         {kDnsPrimary, kDnsSecondary, kAddressWithGateway},
         {}},
        {"NoGateway",
         {false, "192.0.2.10", "255.255.255.0", "", "192.0.2.53", ""},
         {kDnsPrimary, kAddressWithoutGateway},
         {}},
        {"NoDnsServer",
         {false, "192.0.2.10", "255.255.255.0", "192.0.2.1", "", ""},
         {kDnsNone, kAddressWithGateway},
         {}},
        {"OnlyAddressAndMask",
         {false, "192.0.2.10", "255.255.255.0", "", "", ""},
         {kDnsNone, kAddressWithoutGateway},
         {}},
        {"BlanksAroundValues",
         {false, " 192.0.2.10", "255.255.255.0\t", "  192.0.2.1  ", " 192.0.2.53", "192.0.2.54 "},
         {kDnsPrimary, kDnsSecondary, kAddressWithGateway},
         {}},
        {"BlanksOnlyAreEmpty",
         {false, "192.0.2.10", "255.255.255.0", "   ", " ", ""},
         {kDnsNone, kAddressWithoutGateway},
         {}},
        {"Dhcp",
         {true, "left over", "", "", "", "192.0.2.54"},
         {R"(netsh.exe interface ip set dns "<c>" source=dhcp)",
          R"(netsh.exe interface ip set address "<c>" source=dhcp)"},
         {}},
        {"SecondaryWithoutPrimary",
         {false, "192.0.2.10", "255.255.255.0", "192.0.2.1", "", "192.0.2.54"},
         {},
         "'보조 DNS 서버'만 있고 '기본 설정 DNS 서버'가 비어 있어서 아무것도 적용하지 않았습니다. 기본 설정 DNS "
         "서버를 입력하거나 보조 DNS 서버를 비우십시오."},
        {"LeadingZeros", {false, "010.1.2.3", "255.255.255.0", "", "", ""}, {}, NotAnAddress("IP 주소")},
        {"LeadingZeroInTheGateway",
         {false, "192.0.2.10", "255.255.255.0", "192.0.2.01", "", ""},
         {},
         NotAnAddress("기본 게이트웨이")},
        {"BrokenMask",
         {false, "192.0.2.10", "255.0.255.0", "192.0.2.1", "", ""},
         {},
         "'서브넷 마스크' 칸의 값은 서브넷 마스크로 쓸 수 없어서 아무것도 적용하지 않았습니다.\n255.0.255.0\n\n"
         "255.255.255.0이나 255.255.0.0처럼 입력한 뒤 다시 적용하십시오."},
        {"EmptyAddress", {false, "", "255.255.255.0", "192.0.2.1", "192.0.2.53", ""}, {}, Empty("IP 주소")},
        {"EmptyMask", {false, "192.0.2.10", "", "192.0.2.1", "", ""}, {}, Empty("서브넷 마스크")},
        {"QuoteInTheGateway",
         {false, "192.0.2.10", "255.255.255.0", "gate\"way", "", ""},
         {},
         NotAnAddress("기본 게이트웨이")},
        {"SecondCommandInTheDnsServer",
         {false, "192.0.2.10", "255.255.255.0", "", "192.0.2.53 & net user x y /add", ""},
         {},
         NotAnAddress("기본 설정 DNS 서버")},
        {"TwoValuesInOneField",
         {false, "192.0.2.10 255.0.0.0", "255.255.255.0", "", "", ""},
         {},
         NotAnAddress("IP 주소")},
    };
    return cases;
}

} // namespace tarnelo::apply_cases
