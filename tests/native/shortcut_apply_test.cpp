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

TEST(CommandLine, UsageNamesEveryModeAndEachExitCodeOnALineOfItsOwn) {
    const std::string usage = UsageText();
    for (const char* line : {"IPTarnelo.exe\n", "IPTarnelo.exe /tray\n", "IPTarnelo.exe /apply \"<프로파일 이름>\"\n",
                             "/connection \"<네트워크 연결 이름>\" [/quiet]\n", "IPTarnelo.exe /?\n"}) {
        EXPECT_NE(usage.find(line), std::string::npos) << line;
    }
    // A message box wraps a long line wherever it falls: each code starts its own line, in order.
    std::size_t at = usage.find("종료 코드\n");
    ASSERT_NE(at, std::string::npos);
    for (int code = 0; code <= 8; ++code) {
        const std::string line = "\n  " + std::to_string(code) + "  ";
        const std::size_t found = usage.find(line, at);
        EXPECT_NE(found, std::string::npos) << code;
        at = found == std::string::npos ? at : found + 1;
    }
}

TEST(CommandLine, RefusesWhatItDoesNotKnowAndSaysWhat) {
    const struct {
        std::vector<std::string> arguments;
        const char* problem;
        bool quiet;
    } cases[] = {
        {{"/apply", "Home", "/connection", "LAN", "/force"},
         "알 수 없는 옵션입니다.\n/force\n\n아래 사용법에 따라 옵션을 고치십시오.",
         false},
        {{"/apply", "Home", "/force", "/connection", "LAN", "/QUIET"},
         "알 수 없는 옵션입니다.\n/force\n\n아래 사용법에 따라 옵션을 고치십시오.",
         true},
        {{"Home"}, "알 수 없는 옵션입니다.\nHome\n\n아래 사용법에 따라 옵션을 고치십시오.", false},
        {{"/apply", "Home"},
         "/apply와 /connection을 함께 지정해야 합니다.\n\n아래 사용법에 따라 옵션을 고치십시오.",
         false},
        {{"/connection", "LAN", "/quiet"},
         "/apply와 /connection을 함께 지정해야 합니다.\n\n아래 사용법에 따라 옵션을 고치십시오.",
         true},
        {{"/quiet"}, "/apply와 /connection을 함께 지정해야 합니다.\n\n아래 사용법에 따라 옵션을 고치십시오.", true},
        {{"/apply", "Home", "/connection"},
         "/connection 다음에 이름을 지정하지 않았습니다.\n\n아래 사용법에 따라 옵션을 고치십시오.",
         false},
        {{"/tray", "/quiet"},
         "/tray는 다른 옵션과 함께 지정할 수 없습니다.\n\n아래 사용법에 따라 옵션을 고치십시오.",
         true},
        {{"/apply", "Home", "/connection", "LAN", "/Tray"},
         "/tray는 다른 옵션과 함께 지정할 수 없습니다.\n\n아래 사용법에 따라 옵션을 고치십시오.",
         false},
        {{"/tray", "/tray"},
         "/tray는 다른 옵션과 함께 지정할 수 없습니다.\n\n아래 사용법에 따라 옵션을 고치십시오.",
         false},
        {{"/apply", "/tray"},
         "/apply와 /connection을 함께 지정해야 합니다.\n\n아래 사용법에 따라 옵션을 고치십시오.",
         false}, // a name, not the option
        {{"/apply", "Home", "/apply", "Work", "/connection", "LAN"},
         "/apply 옵션을 두 번 지정했습니다.\n\n아래 사용법에 따라 옵션을 고치십시오.",
         false},
        // The elevated copy's mode takes one well-formed token and nothing else, and shows no window.
        {{"/elevated-job"}, "명령줄 옵션이 잘못되었습니다. 다시 적용하십시오.", true},
        {{"/elevated-job", std::string(31, 'a')}, "명령줄 옵션이 잘못되었습니다. 다시 적용하십시오.", true},
        {{"/elevated-job", std::string(32, 'A')}, "명령줄 옵션이 잘못되었습니다. 다시 적용하십시오.", true},
        {{"/elevated-job", std::string(32, 'a'), "/apply"}, "명령줄 옵션이 잘못되었습니다. 다시 적용하십시오.", true},
        {{"/ELEVATED-JOB", std::string(32, 'a')},
         "알 수 없는 옵션입니다.\n/ELEVATED-JOB\n\n아래 사용법에 따라 옵션을 고치십시오.",
         false},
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
        std::string message; // the start of the message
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
         "'Hotel' 프로파일이 프로파일 파일에 없습니다.\n" + std::string(kPath) +
             "\n\n/apply 다음의 이름을 창의 프로파일 목록에 있는 이름으로 고치십시오."},
        {"NoProfileFile",
         "Home",
         "LAN",
         Rights::Elevated,
         [](FakePrivateProfile& f) { f.files.clear(); },
         {},
         ExitCode::NoSuchProfile,
         {},
         "'Home' 프로파일이 프로파일 파일에 없습니다.\n"},
        {"NoSuchConnection",
         "Home",
         "Wi-Fi",
         Rights::Elevated,
         {},
         {},
         ExitCode::NoSuchConnection,
         {},
         "이 컴퓨터에 'Wi-Fi' 네트워크 연결이 없습니다.\n\n/connection 다음의 이름을 창의 네트워크 연결 목록에 있는 "
         "이름으로 고치십시오."},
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
         "관리자 권한을 받지 못해서 아무것도 적용하지 않았습니다.\n\n다시 적용하고, 사용자 계정 컨트롤 창에서 [예]를 "
         "누르십시오."},
        {"NetshFailed",
         "Home",
         "LAN",
         Rights::Elevated,
         {},
         {FakeRunner::Exited(0), FakeRunner::Exited(1, "오류\r\n")},
         ExitCode::NetshFailed,
         {R"(netsh.exe interface ip set dns "LAN" source=dhcp)",
          R"(netsh.exe interface ip set address "LAN" source=dhcp)"},
         "프로파일을 일부만 적용했습니다.\n\nDNS 서버: 적용했습니다.\nIP 주소: netsh가 실패했습니다(종료 코드 1).\n   "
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
         "프로파일을 일부만 적용했습니다.\n\nDNS 서버: netsh가 실패했습니다(종료 코드 1).\nIP 주소: 적용했습니다."},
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
