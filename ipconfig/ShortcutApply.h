#pragma once

// The program's command line: none opens the window, "/tray" starts with only the notification-area icon; "/apply
// <profile> /connection <connection>" applies a saved profile without it, as a desktop shortcut does, and ends with a
// code that says how it went.

#include <optional>
#include <string>
#include <vector>

namespace tarnelo {

class IElevation;
class IProcessRunner;
class ProfileStore;

// The exit codes of /apply and of a refused command line. Each kind of failure has its own.
enum class ExitCode : int {
    Applied = 0,
    BadArguments = 1,          // an unknown option, or one without its value
    NoSuchProfile = 2,         // the profile file holds no profile of that name
    NoSuchConnection = 3,      // the system lists no connection of that name
    UnreadableProfileFile = 4, // held by another program, access denied, or UTF-8
    RightsRefused = 5,         // the user did not give administrator rights
    NetshFailed = 6,           // netsh ran and failed, did not end in time, or could not start
    ValuesRefused = 7,         // a value of the profile (or the connection's name) was refused: nothing ran
    NotRun = 8,                // the elevated copy could not be started or its answer was lost
};

// What the command line asks for. Options are matched without regard to case; the text after /apply and
// /connection is taken whole, whatever it holds.
struct ProgramArguments {
    enum class Mode {
        Window,       // no arguments
        Tray,         // "/tray" alone: only the notification-area icon, as Windows starts it at sign-in
        Usage,        // "/?"
        BadArguments, // `problem` says what is wrong
        Apply,        // /apply with /connection, and perhaps /quiet
        ElevatedJob,  // the hidden mode of the elevated copy, always quiet; `pipeToken` names its pipe
    };
    Mode mode = Mode::Window;
    std::string profile;
    std::string connection;
    bool quiet = false;
    std::string pipeToken;
    std::string problem; // Korean

    bool operator==(const ProgramArguments&) const = default;
};

// `arguments` are the command line's arguments after the program's own name, as UTF-8.
ProgramArguments ParseArguments(const std::vector<std::string>& arguments);

// How to use the command line, in Korean.
std::string UsageText();

struct ShortcutResult {
    ExitCode code = ExitCode::Applied;
    std::string message; // Korean; empty on success
};

// Applies the saved profile to the connection (one the system lists): directly with administrator rights,
// otherwise through an elevated copy. Nothing runs unless the profile file is read whole and both names are found.
ShortcutResult ApplyFromShortcut(const std::string& profileName, const std::string& connection, ProfileStore& store,
                                 const std::vector<std::string>& connections, IProcessRunner& runner,
                                 IElevation& elevation);

} // namespace tarnelo
