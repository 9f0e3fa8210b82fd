/*
 * Turns the command line into a ProgramArguments and carries out /apply without the window.
 * ParseArguments picks the mode, and a refusal comes back as BadArguments with its problem text
 * and whether to stay quiet; UsageText is what is shown with it or for /?. ApplyFromShortcut reads
 * the profile file and finds the profile by a case-blind name and the connection by its exact
 * name. Only then does it hand the request to ApplyWithRights, whose outcome CodeOf turns into the
 * exit code.
 */
#include "ipconfig/ShortcutApply.h"

#include "ipconfig/ProfileApplication.h"
#include "ipconfig/ProfileStore.h"
#include "platform/Elevation.h"
#include "text/Failure.h"
#include "text/Messages.h"

#include <algorithm>
#include <string_view>

namespace tarnelo {

namespace {

// Lowers only 'A' to 'Z'. Every byte of a multi-byte UTF-8 character lies outside that range and
// is kept, so Korean names compare exactly.
char Folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Case-blind for the Latin letters, as the system matches options and section names; other text as it is.
bool SameText(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Folded(x) == Folded(y); });
}

// The elevated copy's token is exactly kPipeTokenDigits characters, digits and lower-case a to f
// only; an upper-case 'A' is refused.
bool IsToken(std::string_view token) {
    return token.size() == kPipeTokenDigits &&
           std::ranges::all_of(token, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A refused command line is shown with the usage below it.
constexpr std::string_view kSeeUsage = "\n\n아래 사용법에 따라 옵션을 고치십시오.";

// `quiet` travels with the refusal, so the caller can end with the exit code alone, without a box.
ProgramArguments Bad(std::string problem, bool quiet) {
    ProgramArguments parsed;
    parsed.mode = ProgramArguments::Mode::BadArguments;
    parsed.problem = std::move(problem);
    parsed.quiet = quiet;
    return parsed;
}

// Ran splits on whether Applied judges the outcome applied; NotRun falls out of the switch to the
// last return, as would any kind the switch does not name.
ExitCode CodeOf(const ApplyOutcome& outcome) {
    switch (outcome.kind) {
    case ApplyOutcome::Kind::Ran:
        return Applied(outcome) ? ExitCode::Applied : ExitCode::NetshFailed;
    case ApplyOutcome::Kind::RightsRefused:
        return ExitCode::RightsRefused;
    case ApplyOutcome::Kind::Refused:
        return ExitCode::ValuesRefused;
    case ApplyOutcome::Kind::NotRun:
        break;
    }
    return ExitCode::NotRun;
}

} // namespace

// Options are read left to right, and each value is the next argument whatever it holds: "/apply
// /connection x" makes "/connection" the profile name and then finds no /connection. The first
// refusal met ends the parse.
ProgramArguments ParseArguments(const std::vector<std::string>& arguments) {
    ProgramArguments parsed;
    if (arguments.empty()) {
        return parsed;
    }
    // The elevated copy takes its token and nothing else.
    if (arguments[0] == kElevatedJobOption) {
        // The option is matched only as the first argument and case-sensitively; anywhere else it
        // is an unknown option. It needs exactly one value that is a well-formed token, or the
        // copy is refused quietly.
        if (arguments.size() != 2 || !IsToken(arguments[1])) {
            return Bad("명령줄 옵션이 잘못되었습니다. 다시 적용하십시오.", true); // the copy shows no window
        }
        parsed.mode = ProgramArguments::Mode::ElevatedJob;
        parsed.pipeToken = arguments[1];
        parsed.quiet = true; // whatever becomes of it goes back through the pipe or the exit code
        return parsed;
    }
    // A refused command line still honours /quiet: a script's shortcut must not hang on a box.
    const bool quietAnywhere =
        std::ranges::any_of(arguments, [](const std::string& argument) { return SameText(argument, "/quiet"); });
    bool sawApply = false;
    bool sawConnection = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Matched exactly, and the loop goes on: a later fault still refuses the line, so "/?
        // /apply" is BadArguments for its missing name.
        if (option == "/?") {
            parsed.mode = ProgramArguments::Mode::Usage;
            continue;
        }
        if (SameText(option, "/tray")) {
            // Any other argument, even /quiet, refuses /tray.
            if (arguments.size() != 1) {
                return Bad("/tray는 다른 옵션과 함께 지정할 수 없습니다." + std::string(kSeeUsage), quietAnywhere);
            }
            parsed.mode = ProgramArguments::Mode::Tray;
            return parsed;
        }
        if (SameText(option, "/quiet")) {
            parsed.quiet = true;
            continue;
        }
        const bool apply = SameText(option, "/apply");
        if (!apply && !SameText(option, "/connection")) {
            return Bad("알 수 없는 옵션입니다.\n" + option + std::string(kSeeUsage), quietAnywhere);
        }
        // There is one flag per option, so a second /apply or /connection is refused rather than
        // overwriting the first.
        bool& seen = apply ? sawApply : sawConnection;
        if (seen) {
            return Bad(option + " 옵션을 두 번 지정했습니다." + std::string(kSeeUsage), quietAnywhere);
        }
        // The option is the last argument, so no name follows it.
        if (i + 1 == arguments.size()) {
            return Bad(option + " 다음에 이름을 지정하지 않았습니다." + std::string(kSeeUsage), quietAnywhere);
        }
        seen = true;
        (apply ? parsed.profile : parsed.connection) = arguments[++i];
    }
    // /? wins over a missing /apply or /connection once nothing else was refused.
    if (parsed.mode == ProgramArguments::Mode::Usage) {
        return parsed;
    }
    // Either option alone is refused; so is a line holding only /quiet.
    if (!sawApply || !sawConnection) {
        return Bad("/apply와 /connection을 함께 지정해야 합니다." + std::string(kSeeUsage), quietAnywhere);
    }
    parsed.mode = ProgramArguments::Mode::Apply;
    return parsed;
}

std::string UsageText() {
    // Short lines: a message box wraps a long one wherever it falls.
    return "사용법\n"
           "  IPTarnelo.exe\n"
           "      창을 엽니다.\n"
           "  IPTarnelo.exe /tray\n"
           "      창 없이 알림 영역 아이콘만 두고 시작합니다.\n"
           "      [Windows 시작 시 실행]이 이렇게 시작합니다.\n"
           "  IPTarnelo.exe /apply \"<프로파일 이름>\"\n"
           "          /connection \"<네트워크 연결 이름>\" [/quiet]\n"
           "      저장된 프로파일을 창 없이 적용합니다.\n"
           "      관리자 권한이 없으면 권한을 요청합니다.\n"
           "      /quiet를 지정하면 실패해도 알리지 않습니다.\n"
           "  IPTarnelo.exe /?\n"
           "      이 도움말을 표시합니다.\n"
           "\n"
           "종료 코드\n"
           "  0  적용했습니다.\n"
           "  1  옵션이 잘못되었습니다.\n"
           "  2  그 이름의 프로파일이 없습니다.\n"
           "  3  그 이름의 네트워크 연결이 없습니다.\n"
           "  4  프로파일 파일을 읽을 수 없습니다.\n"
           "  5  관리자 권한을 받지 못했습니다.\n"
           "  6  netsh가 실패했습니다.\n"
           "  7  값이 올바르지 않아 적용하지 않았습니다.\n"
           "  8  관리자 권한으로 실행하지 못했습니다.";
}

ShortcutResult ApplyFromShortcut(const std::string& profileName, const std::string& connection, ProfileStore& store,
                                 const std::vector<std::string>& connections, IProcessRunner& runner,
                                 IElevation& elevation) {
    Profile profile;
    std::optional<std::string> found;
    try {
        // The file is looked at before any name is read: a problem there, or a UTF-8 file, ends
        // with UnreadableProfileFile and nothing runs.
        const ProfileFileLook look = store.LookAtFile();
        if (look.problem) {
            return {ExitCode::UnreadableProfileFile, *look.problem};
        }
        // The system reads a UTF-8 file through the code page: names and values may come out garbled.
        if (look.format == ProfileFileFormat::Utf8) {
            return {ExitCode::UnreadableProfileFile, Utf8ProfileFileMessage(store.Path())};
        }
        // The first name in file order that matches case-blind wins, and the file's own spelling
        // is what LoadProfile is given.
        for (const std::string& name : store.ReadProfileNames()) {
            if (SameText(name, profileName)) {
                found = name;
                break;
            }
        }
        if (found) {
            profile = store.LoadProfile(*found);
        }
    } catch (const Failure& error) {
        return {ExitCode::UnreadableProfileFile, UserMessageOf(error, kTryAgain)};
    }
    if (!found) {
        return {ExitCode::NoSuchProfile, "'" + profileName + "' 프로파일이 프로파일 파일에 없습니다.\n" + store.Path() +
                                             "\n\n/apply 다음의 이름을 창의 프로파일 목록에 있는 이름으로 "
                                             "고치십시오."};
    }
    // Unlike the profile, the connection must match a listed name exactly, case included.
    if (std::ranges::find(connections, connection) == connections.end()) {
        return {ExitCode::NoSuchConnection, "이 컴퓨터에 '" + connection +
                                                "' 네트워크 연결이 없습니다.\n\n/connection 다음의 이름을 창의 "
                                                "네트워크 연결 목록에 있는 이름으로 고치십시오."};
    }
    // The values are checked on the way, with rights or without: a refusal ends as ValuesRefused.
    const ApplyOutcome outcome = ApplyWithRights(ApplyRequest{connection, profile}, runner, elevation);
    const ExitCode code = CodeOf(outcome);
    // Success carries no message, as ShortcutResult promises; every other code carries
    // FailureMessage's text.
    return {code, code == ExitCode::Applied ? std::string() : FailureMessage(outcome)};
}

} // namespace tarnelo
