#include "ipconfig/ProfileStore.h"

#include "ipconfig/FileMessages.h"
#include "ipconfig/ProfileFields.h"
#include "ipconfig/ProfileLines.h"
#include "ipconfig/ProfileName.h"
#include "ipconfig/ProfileText.h"
#include "platform/PrivateProfile.h"
#include "text/Failure.h"

#include <array>
#include <cstdint>

namespace tarnelo {

namespace {

std::optional<std::int64_t> ParseDigits(std::string_view digits, unsigned base, std::int64_t limit) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : digits) {
        unsigned digit = base;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        }
        if (digit >= base) {
            return std::nullopt;
        }
        value = value * base + digit;
        if (value > limit) {
            return std::nullopt; // out of range is no integer; it must not wrap round to 0
        }
    }
    return value;
}

// The stored text as a 32-bit integer: "0x..." (longer than two characters) is hexadecimal up to 0xFFFFFFFF,
// anything else decimal with an optional sign.
std::optional<std::int64_t> ParseStoredInteger(std::string_view text) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        return ParseDigits(text.substr(2), 16, 0xFFFFFFFFLL);
    }
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    const auto magnitude = ParseDigits(text, 10, negative ? 0x80000000LL : 0x7FFFFFFFLL);
    if (!magnitude) {
        return std::nullopt;
    }
    return negative ? -*magnitude : *magnitude;
}

std::string WriteRefused(const std::string& path, const IPrivateProfile& file) {
    return "프로파일 파일에 저장할 수 없습니다.\n" + path + "\n\n" +
           WriteFailureText(file.LastWriteFailure(), WrittenFile::ProfileFile);
}

std::string ReadRefused(const std::string& path, const std::string& problem) {
    return "프로파일 파일을 읽을 수 없습니다.\n" + path + "\n\n" + problem;
}

// A profile from its six stored texts, `read` giving each key's (empty when missing).
template <typename Read> Profile ProfileOf(Read read) {
    Profile profile;
    profile.UseDHCP = ReadUseDHCP(read(kUseDHCPKey));
    for (const ProfileField& field : kProfileFields) {
        profile.*field.member = read(field.key);
    }
    return profile;
}

} // namespace

bool ReadUseDHCP(std::string_view stored) {
    const auto number = ParseStoredInteger(stored);
    return !number || *number != 0;
}

ProfileFileLook ProfileStore::LookAtFile() const {
    const ProfileFileContent content = file_.ReadFile(path_);
    switch (content.state) {
    case ProfileFileContent::State::Missing:
        return {ProfileFileFormat::Usable, std::nullopt};
    case ProfileFileContent::State::Read:
        return {FormatOfProfileFile(content.bytes), std::nullopt};
    case ProfileFileContent::State::Unreadable:
        break;
    }
    return {std::nullopt, ReadRefused(path_, content.problem)};
}

std::vector<std::string> ProfileStore::ReadProfileNames() const {
    ThrowIfUnreadable();
    return file_.SectionNames(path_);
}

ProfileFileFirstRead ProfileStore::ReadForFirstShow() const {
    ProfileFileFirstRead read{LookAtFile(), {}};
    if (!read.look.problem) {
        read.names = ReadProfileNames();
    }
    return read;
}

Profile ProfileStore::LoadProfile(const std::string& name) const {
    ThrowIfUnreadable();
    const Profile profile =
        ProfileOf([&](std::string_view key) { return file_.ReadString(path_, name, std::string(key)); });
    // Taken by another program while the values were read, some of them may be defaults.
    ThrowIfUnreadable();
    return profile;
}

std::vector<std::pair<std::string, Profile>> ProfileStore::LoadAllProfiles() const {
    ThrowIfUnreadable();
    const ProfileFileContent content = file_.ReadFile(path_);
    if (content.state == ProfileFileContent::State::Unreadable) {
        throw Failure(ReadRefused(path_, content.problem));
    }
    // No file, no profiles. UTF-8 with its byte-order mark is read differently by different systems (Wine as UTF-8,
    // Windows as the code page with the mark in the first line), and UTF-16 with a surrogate that lacks its partner
    // does not come through UTF-8 as it is (a name of it reads back as another name): for those, what the system's own
    // reads give, a profile at a time. Both are rare; the program asks for a UTF-8 file to be saved again in another
    // encoding.
    const bool read = content.state == ProfileFileContent::State::Read;
    std::optional<std::string> decoded;
    if (read && !content.bytes.starts_with("\xEF\xBB\xBF")) {
        decoded = file_.DecodeText(content.bytes);
    }
    std::vector<std::pair<std::string, Profile>> profiles;
    if (decoded) {
        const ProfileText text(std::move(*decoded));
        for (std::string& name : text.SectionNames()) {
            Profile profile = ProfileOf([&](std::string_view key) { return text.Value(name, key); });
            profiles.emplace_back(std::move(name), std::move(profile));
        }
    } else if (read) {
        for (std::string& name : file_.SectionNames(path_)) {
            Profile profile = LoadProfile(name);
            profiles.emplace_back(std::move(name), std::move(profile));
        }
    }
    // Held by another program by now: answered as LoadProfile answers it.
    ThrowIfUnreadable();
    return profiles;
}

void ProfileStore::SaveProfile(const std::string& name, const Profile& profile) {
    ThrowIfNotWritable();
    const auto keys = ProfileKeys(profile);
    const bool written = file_.RewriteLines(
        path_, [&](const std::vector<std::string>& lines) { return WriteKeysIntoLines(lines, name, keys); });
    if (!written) {
        ThrowFailure(WriteRefused(path_, file_));
    }
}

void ProfileStore::EraseProfile(const std::string& name) {
    ThrowIfNotWritable();
    if (!file_.EraseSection(path_, name)) {
        ThrowFailure(WriteRefused(path_, file_));
    }
}

// In the order a save writes them: the check box, then the fields.
std::vector<std::pair<std::string, std::string>> ProfileKeys(const Profile& profile) {
    std::vector<std::pair<std::string, std::string>> keys = {{std::string(kUseDHCPKey), profile.UseDHCP ? "1" : "0"}};
    for (const ProfileField& field : kProfileFields) {
        keys.emplace_back(field.key, profile.*field.member);
    }
    return keys;
}

void ProfileStore::AddProfiles(const std::vector<std::pair<std::string, Profile>>& profiles) {
    ThrowIfNotWritable();
    const bool written = file_.RewriteLines(path_, [&](const std::vector<std::string>& lines) {
        std::vector<LineEdit> edits;
        edits.reserve(lines.size() + profiles.size() * (kProfileFields.size() + 2));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            edits.emplace_back(i);
        }
        for (const auto& [name, profile] : profiles) {
            edits.emplace_back("[" + name + "]");
            for (auto& [key, value] : ProfileKeys(profile)) {
                edits.emplace_back(key + '=' + value);
            }
        }
        return edits;
    });
    if (!written) {
        ThrowFailure(WriteRefused(path_, file_));
    }
}

std::optional<std::string> ProfileStore::NameRefusal(const std::string& name) const {
    if (const auto problem = FindProfileNameProblem(name)) {
        return ProfileNameMessage(*problem);
    }
    if (!file_.CanStore(name)) {
        return UnstorableNameMessage();
    }
    return std::nullopt;
}

std::optional<std::string> ProfileStore::ValueRefusal(const Profile& profile) const {
    for (const ProfileField& field : kProfileFields) {
        if ((profile.*field.member).find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
            std::string message(1, '\'');
            message += field.label;
            message += "' 칸에 넣을 수 없는 문자(줄 바꿈 등)가 있습니다.";
            return message;
        }
    }
    return std::nullopt;
}

void ProfileStore::ThrowIfUnreadable() const {
    if (const auto problem = file_.ReadProblem(path_)) {
        ThrowFailure(ReadRefused(path_, *problem));
    }
}

void ProfileStore::ThrowIfNotWritable() {
    if (!format_) {
        const ProfileFileLook look = LookAtFile();
        if (look.problem) {
            ThrowFailure(*look.problem);
        }
        format_ = look.format;
    }
    if (format_ == ProfileFileFormat::Utf8) {
        ThrowFailure(Utf8ProfileFileMessage(path_));
    }
}

} // namespace tarnelo
