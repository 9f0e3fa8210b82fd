#include "ipconfig/ProfileStore.h"
#include "ipconfig/ShortcutApply.h"

#include "ApplyFakes.h"
#include "ProfileFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnelo {
namespace {

using apply_fakes::FakeElevation;
using apply_fakes::FakeRunner;
using profile_fakes::FakePrivateProfile;
using Mode = ProgramArguments::Mode;

ProgramArguments Parsed(Mode mode, std::string profile = {}, std::string connection = {}, bool quiet = false) {
    ProgramArguments parsed;
    parsed.mode = mode;
    parsed.profile = std::move(profile);
    parsed.connection = std::move(connection);
    parsed.quiet = quiet;
    return parsed;
}

TEST(CommandLine, IsReadAsTheTableSays) {
    const std::string token(32, 'a');
    const struct {
        std::vector<std::string> arguments;
        ProgramArguments expected;
    } cases[] = {
        {{}, Parsed(Mode::Window)},
        {{"/?"}, Parsed(Mode::Usage)},
        {{"/tray"}, Parsed(Mode::Tray)},
        {{"/TRAY"}, Parsed(Mode::Tray)},
        {{"/apply", "사무실 고정", "/connection", "로컬 영역 연결 2"},
         Parsed(Mode::Apply, "사무실 고정", "로컬 영역 연결 2")},
        {{"/CONNECTION", "LAN", "/Apply", "Home", "/Quiet"}, Parsed(Mode::Apply, "Home", "LAN", true)},
        // The name after an option is taken whole, even when it looks like an option.
        {{"/apply", "/quiet", "/connection", "-x"}, Parsed(Mode::Apply, "/quiet", "-x")},
        {{"/apply", "", "/connection", ""}, Parsed(Mode::Apply, "", "")},
        {{"/elevated-job", token},
         [&] {
             ProgramArguments parsed = Parsed(Mode::ElevatedJob, {}, {}, true);
             parsed.pipeToken = token;
             return parsed;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        EXPECT_EQ(ParseArguments(c.arguments), c.expected);
    }
}

TEST(CommandLine, UsageNamesEveryMode) {
    for (const char* line : {"IPTarnelo.exe\n", "IPTarnelo.exe /tray\n", "IPTarnelo.exe /apply", "IPTarnelo.exe /?"}) {
        EXPECT_NE(UsageText().find(line), std::string::npos) << line;
    }
}

TEST(CommandLine, RefusesWhatItDoesNotKnowAndSaysWhat) {
    const struct {
        std::vector<std::string> arguments;
        const char* problem;
        bool quiet;
    } cases[] = {
        {{"/apply", "Home", "/connection", "LAN", "/force"}, "알 수 없는 인수입니다: /force", false},
        {{"/apply", "Home", "/force", "/connection", "LAN", "/QUIET"}, "알 수 없는 인수입니다: /force", true},
        {{"Home"}, "알 수 없는 인수입니다: Home", false},
        {{"/apply", "Home"}, "/apply와 /connection을 함께 주어야 합니다.", false},
        {{"/connection", "LAN", "/quiet"}, "/apply와 /connection을 함께 주어야 합니다.", true},
        {{"/quiet"}, "/apply와 /connection을 함께 주어야 합니다.", true},
        {{"/apply", "Home", "/connection"}, "/connection 다음에 이름이 없습니다.", false},
        {{"/tray", "/quiet"}, "/tray는 다른 인수와 함께 쓸 수 없습니다.", true},
        {{"/apply", "Home", "/connection", "LAN", "/Tray"}, "/tray는 다른 인수와 함께 쓸 수 없습니다.", false},
        {{"/tray", "/tray"}, "/tray는 다른 인수와 함께 쓸 수 없습니다.", false},
        {{"/apply", "/tray"}, "/apply와 /connection을 함께 주어야 합니다.", false}, // a name, not the option
        {{"/apply", "Home", "/apply", "Work", "/connection", "LAN"}, "/apply 인수를 두 번 주었습니다.", false},
        // The elevated copy's mode takes one well-formed token and nothing else, and shows no window.
        {{"/elevated-job"}, "잘못된 인수입니다.", true},
        {{"/elevated-job", std::string(31, 'a')}, "잘못된 인수입니다.", true},
        {{"/elevated-job", std::string(32, 'A')}, "잘못된 인수입니다.", true},
        {{"/elevated-job", std::string(32, 'a'), "/apply"}, "잘못된 인수입니다.", true},
        {{"/ELEVATED-JOB", std::string(32, 'a')}, "알 수 없는 인수입니다: /ELEVATED-JOB", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const ProgramArguments parsed = ParseArguments(c.arguments);
        EXPECT_EQ(parsed.mode, Mode::BadArguments);
        EXPECT_EQ(parsed.problem, c.problem);
        EXPECT_EQ(parsed.quiet, c.quiet);
    }
}

constexpr const char* kPath = R"(C:\Tools\IPTarnelo.ini)";
const std::vector<std::string> kConnections = {"LAN", "로컬 영역 연결 2"};

FakePrivateProfile::File OfficeFile() {
    return {{"사무실 고정",
             {{"UseDHCP", "0"},
              {"IPAddress", "192.168.0.10"},
              {"SubnetMask", "255.255.255.0"},
              {"Gateway", "192.168.0.1"},
              {"PrimaryDNS", "168.126.63.1"},
              {"SecondaryDNS", "168.126.63.2"}}},
            {"Home", {{"UseDHCP", "1"}}},
            {"Broken", {{"UseDHCP", "0"}, {"IPAddress", "10.0.0.5 & calc"}}}};
}

const std::vector<std::string> kOfficeLines = {
    R"(netsh.exe interface ip set dns "로컬 영역 연결 2" static 168.126.63.1 primary validate=no)",
    R"(netsh.exe interface ip add dns "로컬 영역 연결 2" 168.126.63.2 index=2 validate=no)",
    R"(netsh.exe interface ip set address "로컬 영역 연결 2" static 192.168.0.10 255.255.255.0 192.168.0.1 1)"};

// Each way a shortcut can end, with its own exit code; nothing runs unless every check passed.
TEST(ShortcutApply, EndsWithTheCodeOfWhatHappened) {
    enum class Rights { Elevated, Copy, Refused, CopyLost };
    const struct {
        const char* name;
        std::string profile, connection;
        Rights rights;
        std::function<void(FakePrivateProfile&)> file;
        std::deque<ProcessOutcome> netsh;
        ExitCode code;
        std::vector<std::string> lines;
        const char* message; // the start of the message
    } cases[] = {
        {"AppliedWithRights",
         "사무실 고정",
         "로컬 영역 연결 2",
         Rights::Elevated,
         {},
         {},
         ExitCode::Applied,
         kOfficeLines,
         ""},
        {"AppliedThroughTheCopy",
         "사무실 고정",
         "로컬 영역 연결 2",
         Rights::Copy,
         {},
         {},
         ExitCode::Applied,
         kOfficeLines,
         ""},
        {"ProfileNameOfOtherCase",
         "HOME",
         "LAN",
         Rights::Copy,
         {},
         {},
         ExitCode::Applied,
         {R"(netsh.exe interface ip set dns "LAN" source=dhcp)",
          R"(netsh.exe interface ip set address "LAN" source=dhcp)"},
         ""},
        {"NoSuchProfile",
         "Hotel",
         "LAN",
         Rights::Elevated,
         {},
         {},
         ExitCode::NoSuchProfile,
         {},
         "'Hotel' 프로파일이 없습니다"},
        {"NoProfileFile",
         "Home",
         "LAN",
         Rights::Elevated,
         [](FakePrivateProfile& f) { f.files.clear(); },
         {},
         ExitCode::NoSuchProfile,
         {},
         "'Home' 프로파일이 없습니다"},
        {"NoSuchConnection",
         "Home",
         "Wi-Fi",
         Rights::Elevated,
         {},
         {},
         ExitCode::NoSuchConnection,
         {},
         "이 컴퓨터에 'Wi-Fi' 네트워크 연결이 없습니다."},
        {"FileHeldByAnotherProgram",
         "Home",
         "LAN",
         Rights::Elevated,
         [](FakePrivateProfile& f) { f.readProblem = "다른 프로그램이 사용 중입니다."; },
         {},
         ExitCode::UnreadableProfileFile,
         {},
         "프로파일 파일을 읽을 수 없습니다"},
        {"Utf8File",
         "Home",
         "LAN",
         Rights::Elevated,
         [](FakePrivateProfile& f) { f.bytes[kPath] = "[사무실]\r\nUseDHCP=1\r\n"; },
         {},
         ExitCode::UnreadableProfileFile,
         {},
         ""},
        {"RightsRefused",
         "Home",
         "LAN",
         Rights::Refused,
         {},
         {},
         ExitCode::RightsRefused,
         {},
         "관리자 권한을 받지 못해서 아무것도 적용하지 않았습니다."},
        {"NetshFailed",
         "Home",
         "LAN",
         Rights::Elevated,
         {},
         {FakeRunner::Exited(0), FakeRunner::Exited(1, "오류\r\n")},
         ExitCode::NetshFailed,
         {R"(netsh.exe interface ip set dns "LAN" source=dhcp)",
          R"(netsh.exe interface ip set address "LAN" source=dhcp)"},
         "프로파일을 일부만 적용했습니다.\n\nDNS 서버: 적용했습니다.\nIP 주소: netsh가 실패했습니다 (종료 코드 1).\n   "
         " 오류"},
        {"NetshFailedInTheCopy",
         "Home",
         "LAN",
         Rights::Copy,
         {},
         {FakeRunner::Exited(1), FakeRunner::Exited(0)},
         ExitCode::NetshFailed,
         {R"(netsh.exe interface ip set dns "LAN" source=dhcp)",
          R"(netsh.exe interface ip set address "LAN" source=dhcp)"},
         "프로파일을 일부만 적용했습니다.\n\nDNS 서버: netsh가 실패했습니다 (종료 코드 1).\nIP 주소: 적용했습니다."},
        {"ValueNoAddress", "Broken", "LAN", Rights::Copy, {}, {}, ExitCode::ValuesRefused, {}, "'IP 주소' 칸의 값이"},
        {"ValueNoAddressWithRights",
         "Broken",
         "LAN",
         Rights::Elevated,
         {},
         {},
         ExitCode::ValuesRefused,
         {},
         "'IP 주소' 칸의 값이"},
        {"CopyLost",
         "Home",
         "LAN",
         Rights::CopyLost,
         {},
         {},
         ExitCode::NotRun,
         {},
         "프로파일을 적용하지 못했습니다.\n\n사라짐"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakePrivateProfile file;
        file.files[kPath] = OfficeFile();
        file.bytes[kPath] = "[Home]\r\n"; // what the first look sees: a file in the code page
        if (c.file) {
            c.file(file);
        }
        ProfileStore store(file, kPath);
        FakeRunner here;
        FakeRunner copy;
        (c.rights == Rights::Copy ? copy : here).outcomes = c.netsh;
        FakeElevation elevation = FakeElevation::WithCopy(kConnections, copy);
        elevation.elevated = c.rights == Rights::Elevated;
        if (c.rights == Rights::Refused || c.rights == Rights::CopyLost) {
            elevation.copy = nullptr;
            elevation.run = c.rights == Rights::Refused ? ElevatedRun{ElevatedRun::Kind::Cancelled, {}, {}}
                                                        : ElevatedRun{ElevatedRun::Kind::Failed, {}, "사라짐"};
        }

        const ShortcutResult result = ApplyFromShortcut(c.profile, c.connection, store, kConnections, here, elevation);

        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(c.rights == Rights::Copy ? copy.commands : here.commands, c.lines);
        EXPECT_TRUE((c.rights == Rights::Copy ? here : copy).commands.empty());
        EXPECT_EQ(result.message.rfind(c.message, 0), 0u) << result.message;
        EXPECT_EQ(result.message.empty(), c.code == ExitCode::Applied) << result.message;
        EXPECT_EQ(file.writes, 0) << "applying never writes the profile file";
    }
}

} // namespace
} // namespace tarnelo
