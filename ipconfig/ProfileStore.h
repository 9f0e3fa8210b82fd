#pragma once

// The profiles in the profile file, one section each. Nothing is kept in memory: every operation goes to the file.

#include "ipconfig/Profile.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnelo {

class IPrivateProfile;

// UseDHCP as stored: longer than two characters and starting "0x"/"0X" reads as hexadecimal, anything else as
// a decimal integer; missing or no integer gives 1. True when the number is not 0.
bool ReadUseDHCP(std::string_view stored);

class ProfileStore {
public:
    ProfileStore(IPrivateProfile& file, std::string path) : file_(file), path_(std::move(path)) {}

    const std::string& Path() const noexcept { return path_; }

    // The section names in file order.
    std::vector<std::string> ReadProfileNames() const;

    // A missing section or key reads as its default (UseDHCP true, empty texts).
    Profile LoadProfile(const std::string& name) const;

    // Writes the six keys into the section (created when missing) in one write, keeping other keys.
    // Throws std::runtime_error naming the file when the system refuses; the file is then unchanged.
    void SaveProfile(const std::string& name, const Profile& profile);

    // Removes the section. Throws std::runtime_error naming the file when the system refuses.
    void EraseProfile(const std::string& name);

    // The message to show when the name cannot be stored as typed; nothing when it can.
    std::optional<std::string> NameRefusal(const std::string& name) const;

private:
    IPrivateProfile& file_;
    std::string path_;
};

} // namespace tarnelo
