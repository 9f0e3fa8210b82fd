#pragma once

// What the program remembers between runs beside the profiles: the connection used last and the profiles used
// last. They live in a file of their own beside the program, never in the profile file, every section of which is
// a profile.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnelo {

class IPrivateProfile;

// The settings file of an executable: the profile file's name with ".settings" before its ".ini", so that it is
// never the profile file of the same program.
std::string SettingsPathFor(std::string_view executablePath);

struct ProgramSettings {
    std::string lastConnection;              // empty: none yet
    std::vector<std::string> recentProfiles; // most recent first

    bool operator==(const ProgramSettings&) const = default;
};

// The settings file. A file that could not be read is not taken for empty settings, and nothing is written over it
// in this run.
class SettingsStore {
public:
    SettingsStore(IPrivateProfile& file, std::string path) : file_(file), path_(std::move(path)) {}

    const std::string& Path() const noexcept { return path_; }

    // The settings; empty ones when the file is not there. Nothing when it could not be read as it is (held by
    // another program, access denied, saved as UTF-8): Problem() then says why.
    std::optional<ProgramSettings> Read();
    const std::string& Problem() const noexcept { return problem_; }

    // Writes the settings in one durable save, keeping the file's other lines. Refused (false) unless the last
    // Read found the file readable, and when the system refuses the write.
    bool Write(const ProgramSettings& settings);

private:
    IPrivateProfile& file_;
    std::string path_;
    std::string problem_;
    bool readable_ = false;
};

} // namespace tarnelo
