#include "app/modes/ProgramModes.h"

#include "app/shared/Application.h"
#include "ipconfig/ConnectionNames.h"
#include "ipconfig/ProfileApplication.h"
#include "ipconfig/ProfilePath.h"
#include "ipconfig/ProfileStore.h"
#include "ipconfig/ShortcutApply.h"
#include "platform/win32/Elevation.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Module.h"
#include "platform/win32/PrivateProfile.h"
#include "platform/win32/ProcessRunner.h"
#include "platform/win32/Registry.h"
#include "platform/win32/SystemLibrary.h"
#include "platform/win32/Utf16.h"
#include "text/Messages.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace tarnelo {

namespace {

// Whether anything follows the program's name, which runs to the closing quote when it starts with one, else to the
// first blank (as the system splits a command line).
bool HasArguments(std::wstring_view line) {
    std::size_t end = 0;
    if (!line.empty() && line.front() == L'"') {
        end = line.find(L'"', 1);
        end = end == std::wstring_view::npos ? line.size() : end + 1;
    } else {
        end = std::min(line.find_first_of(L" \t"), line.size());
    }
    return line.find_first_not_of(L" \t", end) != std::wstring_view::npos;
}

// The arguments after the program's name, read as UTF-16 whatever the code page. The system's splitter lives in
// shell32, which a start with no arguments (the window) does without.
std::vector<std::string> CommandLineArguments() {
    const wchar_t* line = ::GetCommandLineW();
    if (!HasArguments(line)) {
        return {};
    }
    const auto split = win32::SystemFunction<decltype(::CommandLineToArgvW)>(L"shell32.dll", "CommandLineToArgvW");
    int count = 0;
    // Unreadable, the command line counts as one unknown option: refused with the usage, no window.
    LPWSTR* argv = split != nullptr ? split(line, &count) : nullptr;
    if (argv == nullptr) {
        return {"?"};
    }
    const win32::unique_hlocal owned(argv);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) {
        arguments.push_back(win32::Narrow(argv[i]));
    }
    return arguments;
}

void Say(const std::string& text, UINT icon) {
    ::MessageBoxW(nullptr, win32::Widen(text).c_str(), kApplicationTitle, MB_OK | icon | MB_SETFOREGROUND);
}

// The elevated copy's work. Whatever goes wrong here is answered, not lost.
std::string AnswerJob(std::string_view job) {
    ApplyOutcome failed;
    failed.kind = ApplyOutcome::Kind::NotRun;
    try {
        const win32::Registry registry;
        win32::ProcessRunner runner;
        return AnswerElevatedJob(job, ReadConnectionNames(registry), runner);
    } catch (const std::exception& error) {
        failed.problem = UserMessageOf(error, "다시 적용하십시오.");
    } catch (...) {
        failed.problem = "관리자 권한으로 실행한 IP Tarnelo에서 알 수 없는 오류가 발생했습니다.\n\n다시 적용하십시오.";
    }
    return EncodeOutcome(failed);
}

int ApplyFromCommandLine(const ProgramArguments& arguments) {
    win32::PrivateProfile file;
    ProfileStore store(file, ProfilePathFor(win32::ExecutablePath()));
    const win32::Registry registry;
    win32::ProcessRunner runner;
    win32::Elevation elevation;
    const ShortcutResult result = ApplyFromShortcut(arguments.profile, arguments.connection, store,
                                                    ReadConnectionNames(registry), runner, elevation);
    if (result.code != ExitCode::Applied && !arguments.quiet) {
        Say(result.message, result.code == ExitCode::RightsRefused ? MB_ICONINFORMATION : MB_ICONERROR);
    }
    return static_cast<int>(result.code);
}

} // namespace

std::optional<int> RunWithoutWindow(WindowStart& start) {
    const ProgramArguments arguments = ParseArguments(CommandLineArguments());
    try {
        switch (arguments.mode) {
        case ProgramArguments::Mode::Window:
            start = WindowStart::Shown;
            return std::nullopt;
        case ProgramArguments::Mode::Tray:
            start = WindowStart::IconOnly;
            return std::nullopt;
        case ProgramArguments::Mode::Usage:
            Say(UsageText(), MB_ICONINFORMATION);
            return static_cast<int>(ExitCode::Applied);
        case ProgramArguments::Mode::BadArguments:
            if (!arguments.quiet) {
                Say(arguments.problem + "\n\n" + UsageText(), MB_ICONERROR);
            }
            return static_cast<int>(ExitCode::BadArguments);
        case ProgramArguments::Mode::ElevatedJob:
            return win32::ServeElevatedJob(win32::Widen(arguments.pipeToken), AnswerJob);
        case ProgramArguments::Mode::Apply:
            return ApplyFromCommandLine(arguments);
        }
    } catch (const std::exception& error) {
        if (!arguments.quiet) {
            Say(UserMessageOf(error, kTryAgain), MB_ICONERROR);
        }
    }
    return static_cast<int>(ExitCode::NotRun);
}

} // namespace tarnelo
