/*
 * Reads and writes the settings file: section "IPTarnelo", with LastConnection and one RecentN key
 * for each kept recent profile. Read records whether the file was readable and why not. Write
 * relies on that record, so a successful Read must come before any Write.
 */
#include "ipconfig/ProgramSettings.h"

#include "ipconfig/ProfileFileFormat.h"
#include "ipconfig/ProfileLines.h"
#include "ipconfig/ProfilePath.h"
#include "ipconfig/RecentProfiles.h"
#include "platform/PrivateProfile.h"
#include "text/Decimal.h"

#include <utility>

namespace tarnelo {

namespace {

constexpr const char* kSection = "IPTarnelo";
constexpr const char* kLastConnection = "LastConnection";

std::string RecentKey(std::size_t index) {
    // Keys count from one: index 0 gives "Recent1".
    return "Recent" + Decimal(index + 1);
}

} // namespace

std::string SettingsPathFor(std::string_view executablePath) {
    std::string path = ProfilePathFor(executablePath);
    // The text is inserted before the last four characters, so "name.ini" becomes
    // "name.settings.ini".
    return path.insert(path.size() - 4, ".settings");
}

std::optional<ProgramSettings> SettingsStore::Read() {
    // The flag is cleared first, so a failing Read blocks Write even after an earlier success.
    readable_ = false;
    const ProfileFileContent content = file_.ReadFile(path_);
    if (content.state == ProfileFileContent::State::Unreadable) {
        problem_ = "설정 파일을 읽을 수 없습니다.\n" + path_ + "\n\n" + content.problem;
        return std::nullopt;
    }
    if (content.state == ProfileFileContent::State::Read &&
        FormatOfProfileFile(content.bytes) == ProfileFileFormat::Utf8) {
        problem_ = "설정 파일이 UTF-8로 저장되어 있어 읽을 수 없습니다.\n" + path_ + "\n\n" +
                   std::string(kSaveAsAnsiOrUtf16) + " IP Tarnelo를 다시 시작하십시오. 이 파일을 지워도 됩니다.";
        return std::nullopt;
    }
    ProgramSettings settings;
    // A missing file leaves the settings empty and still counts as readable, so a later Write can
    // create the file.
    if (content.state == ProfileFileContent::State::Read) {
        const auto read = [&](const std::string& key) { return file_.ReadString(path_, kSection, key); };
        settings.lastConnection = read(kLastConnection);
        std::vector<std::string> stored;
        for (std::size_t i = 0; i < kRecentProfilesKept; ++i) {
            stored.push_back(read(RecentKey(i)));
        }
        // Put back in order from the last: what a hand edit repeated or left empty goes.
        for (auto name = stored.rbegin(); name != stored.rend(); ++name) {
            settings.recentProfiles = WithRecentProfile(settings.recentProfiles, *name);
        }
        // Taken by another program while the values were read, some of them may be empty for that alone.
        if (const auto problem = file_.ReadProblem(path_)) {
            problem_ = "설정 파일을 읽을 수 없습니다.\n" + path_ + "\n\n" + *problem;
            return std::nullopt;
        }
    }
    problem_.clear();
    readable_ = true;
    return settings;
}

bool SettingsStore::Write(const ProgramSettings& settings) {
    if (!readable_) {
        return false;
    }
    std::vector<std::pair<std::string, std::string>> keys = {{kLastConnection, settings.lastConnection}};
    for (std::size_t i = 0; i < kRecentProfilesKept; ++i) {
        // Slots past the end of the list are written with empty values.
        keys.emplace_back(RecentKey(i), i < settings.recentProfiles.size() ? settings.recentProfiles[i] : "");
    }
    return file_.RewriteLines(
        path_, [&](const std::vector<std::string>& lines) { return WriteKeysIntoLines(lines, kSection, keys); });
}

} // namespace tarnelo
