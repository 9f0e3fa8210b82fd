#include "ipconfig/ProfileStore.h"

#include "ipconfig/ProfileName.h"
#include "platform/PrivateProfile.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace tarnelo {

namespace {

// The six keys of a profile, in the order a save writes them.
constexpr std::array<std::string_view, 6> kKeys = {"UseDHCP", "IPAddress",  "SubnetMask",
                                                   "Gateway", "PrimaryDNS", "SecondaryDNS"};

std::array<std::string, 6> ValuesOf(const Profile& profile) {
    return {profile.UseDHCP ? "1" : "0", profile.IPAddress,   profile.SubnetMask, profile.Gateway,
            profile.PrimaryDNS,          profile.SecondaryDNS};
}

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

char FoldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// The key of a "key=value" line as the system matches it: blanks around it do not count.
std::string_view KeyOf(std::string_view line) {
    std::string_view key = line.substr(0, line.find('='));
    const std::size_t first = key.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    key = key.substr(first);
    return key.substr(0, key.find_last_not_of(" \t") + 1);
}

std::string WriteRefused(const std::string& path) {
    return "프로파일 파일에 쓸 수 없습니다: " + path;
}

} // namespace

bool ReadUseDHCP(std::string_view stored) {
    const auto number = ParseStoredInteger(stored);
    return !number || *number != 0;
}

std::vector<std::string> ProfileStore::ReadProfileNames() const {
    return file_.SectionNames(path_);
}

Profile ProfileStore::LoadProfile(const std::string& name) const {
    const auto read = [&](std::string_view key) { return file_.ReadString(path_, name, std::string(key)); };
    Profile profile;
    profile.UseDHCP = ReadUseDHCP(read(kKeys[0]));
    profile.IPAddress = read(kKeys[1]);
    profile.SubnetMask = read(kKeys[2]);
    profile.Gateway = read(kKeys[3]);
    profile.PrimaryDNS = read(kKeys[4]);
    profile.SecondaryDNS = read(kKeys[5]);
    return profile;
}

void ProfileStore::SaveProfile(const std::string& name, const Profile& profile) {
    // The six keys are merged into the section's lines and the section goes back in one write, so a refused
    // write leaves no half-saved profile. Keys of our own stay where they stand; other keys are kept.
    const auto values = ValuesOf(profile);
    std::array<bool, kKeys.size()> written{};
    std::vector<std::string> lines;
    for (std::string& line : file_.SectionLines(path_, name)) {
        const std::string_view key = KeyOf(line);
        std::size_t ours = 0;
        while (ours < kKeys.size() && !SameName(key, kKeys[ours])) {
            ++ours;
        }
        if (ours == kKeys.size()) {
            lines.push_back(std::move(line));
        } else if (!written[ours]) {
            written[ours] = true;
            lines.push_back(std::string(kKeys[ours]) + '=' + values[ours]);
        } // a repeated key of ours is dropped: the system only ever reads the first
    }
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        if (!written[i]) {
            lines.push_back(std::string(kKeys[i]) + '=' + values[i]);
        }
    }
    if (!file_.WriteSection(path_, name, lines)) {
        throw std::runtime_error(WriteRefused(path_));
    }
}

void ProfileStore::EraseProfile(const std::string& name) {
    if (!file_.EraseSection(path_, name)) {
        throw std::runtime_error(WriteRefused(path_));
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

} // namespace tarnelo
