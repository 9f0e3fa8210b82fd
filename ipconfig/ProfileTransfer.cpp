/*
 * Moves profiles between the profile file and a chosen file through IPrivateProfile. Export checks
 * that the profile file is readable and not UTF-8, takes its encoding, loads the named profiles
 * through a ProfileStore and writes them as a new file. Import reads the source whole, loads its
 * profiles, reads only the existing profiles whose names come in, merges them with MergeProfiles,
 * and checks every added profile before the single AddProfiles write. Every refusal throws before
 * anything is written, so a refused import leaves the profile file unchanged.
 */
#include "ipconfig/ProfileTransfer.h"

#include "ipconfig/FileMessages.h"
#include "ipconfig/ProfileFields.h"
#include "ipconfig/ProfileFileFormat.h"
#include "ipconfig/ProfileStore.h"
#include "ipconfig/SameProfileName.h"
#include "platform/PrivateProfile.h"
#include "text/Decimal.h"
#include "text/Failure.h"
#include "text/StoredText.h"

#include <algorithm>

namespace tarnelo {

namespace {

// It is marked noreturn, so a switch case that calls it needs no break or return after it.
[[noreturn]] void Refuse(std::string message) {
    ThrowFailure(std::move(message));
}

// The bytes of a file that must be there and readable; `what` names it for the user ("가져올 파일").
std::string ReadWhole(const IPrivateProfile& file, const std::string& path, const std::string& what) {
    ProfileFileContent content = file.ReadFile(path);
    switch (content.state) {
    case ProfileFileContent::State::Read:
        return std::move(content.bytes);
    case ProfileFileContent::State::Missing:
        Refuse(what + "이 없습니다.\n" + path + "\n\n파일을 다시 고르십시오.");
    case ProfileFileContent::State::Unreadable:
        // Unreadable, and any other state, reaches the refusal after the switch.
        break;
    }
    Refuse(what + "을 읽을 수 없습니다.\n" + path + "\n\n" + content.problem);
}

// One LoadProfile per name, in the given order; a repeated name is loaded twice.
std::vector<NamedProfile> LoadAll(const ProfileStore& store, const std::vector<std::string>& names) {
    std::vector<NamedProfile> profiles;
    profiles.reserve(names.size());
    for (const std::string& name : names) {
        profiles.push_back({name, store.LoadProfile(name)});
    }
    return profiles;
}

} // namespace

void ExportProfiles(IPrivateProfile& file, const std::string& profilePath, const std::vector<std::string>& names,
                    const std::string& target) {
    if (names.empty()) {
        Refuse("내보낼 프로파일이 없습니다. 프로파일을 먼저 추가하십시오.");
    }
    // Written over the profile file itself, a part of the profiles would take the place of them all. (Paths compare
    // as typed; the window asks the system about other spellings of the same file.)
    if (SameProfileName(target, profilePath)) {
        Refuse("프로파일 파일 자체에는 내보낼 수 없습니다.\n" + target + "\n\n다른 이름을 골라 다시 시도하십시오.");
    }
    // A missing profile file keeps ANSI; only a file that was read supplies its own encoding.
    StoredText::Encoding encoding = StoredText::Encoding::Ansi;
    const ProfileFileContent content = file.ReadFile(profilePath);
    if (content.state == ProfileFileContent::State::Unreadable) {
        Refuse("프로파일 파일을 읽을 수 없습니다.\n" + profilePath + "\n\n" + content.problem);
    }
    if (content.state == ProfileFileContent::State::Read) {
        // Read through the code page, a UTF-8 file's names would go out garbled.
        if (FormatOfProfileFile(content.bytes) == ProfileFileFormat::Utf8) {
            Refuse(Utf8ProfileFileMessage(profilePath));
        }
        encoding = StoredText(content.bytes).TextEncoding();
    }
    // Usable is passed because the check above has already ruled out UTF-8, so the store does not
    // look at the file again.
    const ProfileStore store(file, profilePath, ProfileFileFormat::Usable);
    std::vector<std::string> lines;
    for (const NamedProfile& named : LoadAll(store, names)) {
        // Each profile becomes a "[name]" line followed by its six key=value lines.
        lines.push_back("[" + named.name + "]");
        for (const auto& [key, value] : ProfileKeys(named.profile)) {
            lines.push_back(key + '=' + value);
        }
    }
    if (!file.WriteNewFile(target, lines, encoding)) {
        Refuse("내보낼 파일에 저장할 수 없습니다.\n" + target + "\n\n" +
               WriteFailureText(file.LastWriteFailure(), WrittenFile::ChosenFile));
    }
}

ProfileMerge ImportProfiles(IPrivateProfile& file, const std::string& profilePath, const std::string& source) {
    if (FormatOfProfileFile(ReadWhole(file, source, "가져올 파일")) == ProfileFileFormat::Utf8) {
        Refuse("가져올 파일이 UTF-8로 저장되어 있어 바르게 읽을 수 없습니다.\n" + source + "\n\n" +
               std::string(kSaveAsAnsiOrUtf16) + " 다시 가져오십시오.");
    }
    // Marked Usable as well, since the UTF-8 check on the source has just passed.
    const ProfileStore from(file, source, ProfileFileFormat::Usable);
    const std::vector<NamedProfile> incoming = LoadAll(from, from.ReadProfileNames());
    if (incoming.empty()) {
        Refuse("가져올 파일에 프로파일이 없습니다.\n" + source + "\n\nIP Tarnelo에서 내보낸 파일을 고르십시오.");
    }

    // No format is given, so its writes look at the file again.
    ProfileStore into(file, profilePath);
    // Only a profile of a name that comes in is compared, so only those are read.
    std::vector<NamedProfile> existing;
    // The names are moved out of the returned list. Every existing name keeps its place for the
    // merge, but a name that matches no incoming one holds only a default Profile.
    for (std::string& name : into.ReadProfileNames()) {
        const bool comesIn =
            std::ranges::any_of(incoming, [&](const NamedProfile& p) { return SameProfileName(p.name, name); });
        Profile profile = comesIn ? into.LoadProfile(name) : Profile{};
        existing.push_back({std::move(name), std::move(profile)});
    }
    ProfileMerge merge = MergeProfiles(existing, incoming);

    std::vector<std::pair<std::string, Profile>> added;
    // Every added profile, renamed ones included, is checked before any write, and the first
    // refusal aborts the whole import.
    for (const NamedProfile& named : merge.added) {
        auto refusal = into.NameRefusal(named.name);
        if (!refusal) {
            refusal = into.ValueRefusal(named.profile);
        }
        if (!refusal) {
            for (const ProfileField& field : kProfileFields) {
                // CanStore is asked field by field, so the message can name the label of the first
                // field it refuses.
                if (!file.CanStore(named.profile.*field.member)) {
                    refusal = "'" + std::string(field.label) +
                              "' 값에 프로파일 파일에 저장할 수 없는 문자(예: 이모지)가 있습니다.";
                    break;
                }
            }
        }
        if (refusal) {
            Refuse("'" + named.name + "' 프로파일을 프로파일 파일에 저장할 수 없어 아무것도 가져오지 않았습니다.\n" +
                   *refusal + "\n\n가져올 파일에서 이 프로파일을 고친 뒤 다시 가져오십시오.");
        }
        added.emplace_back(named.name, named.profile);
    }
    // When every incoming profile was skipped, nothing is written.
    if (!added.empty()) {
        into.AddProfiles(added);
    }
    return merge;
}

std::string ImportSummary(const ProfileMerge& merge) {
    const std::size_t renamed = merge.renamed.size();
    // Renamed profiles are counted within added, so 5 added with 2 renamed reads as 3 added and 2
    // renamed.
    std::string text = "프로파일 " + Decimal(merge.added.size() - renamed) + "개를 추가했고, " +
                       Decimal(merge.skipped.size()) + "개는 같은 것이 있어 건너뛰었고, " + Decimal(renamed) +
                       "개는 이름을 바꾸어 추가했습니다.";
    for (const auto& [from, to] : merge.renamed) {
        text += "\n" + from + " → " + to;
    }
    return text;
}

} // namespace tarnelo
