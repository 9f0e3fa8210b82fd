#pragma once

// The profiles in the profile file, one section each. Nothing is kept in memory: every operation goes to the file.

#include "ipconfig/Profile.h"
#include "ipconfig/ProfileFileFormat.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnelo {

class IPrivateProfile;

// The six keys of a profile with its values as a save writes them, in the order it writes them.
std::vector<std::pair<std::string, std::string>> ProfileKeys(const Profile& profile);

// UseDHCP as stored: longer than two characters and starting "0x"/"0X" reads as hexadecimal, anything else as
// a decimal integer; missing or no integer gives 1. True when the number is not 0.
bool ReadUseDHCP(std::string_view stored);

// What the first look at the profile file found.
struct ProfileFileLook {
    std::optional<ProfileFileFormat> format; // nothing when the file could not be read
    std::optional<std::string> problem;      // the message for the user when it could not be read
};

// What the first show reads of the profile file: the look at it and, when that found it readable, its profile names.
struct ProfileFileFirstRead {
    ProfileFileLook look;
    std::vector<std::string> names;
};

// Every read that fails (the file held by another program, access denied) throws a Failure naming the
// file and why: the system's functions would answer such a read with the defaults, which must never be taken for
// the profile. Every write that the system refuses throws too, and leaves the file as it was.
class ProfileStore {
public:
    // `format` is what the first look found; nothing when it could not tell, and then writes look again.
    ProfileStore(IPrivateProfile& file, std::string path, std::optional<ProfileFileFormat> format = std::nullopt)
        : file_(file), path_(std::move(path)), format_(format) {}

    const std::string& Path() const noexcept { return path_; }

    // Reads the file once, at first show: whether it can be written, or why it cannot be read.
    ProfileFileLook LookAtFile() const;

    // The section names in file order.
    std::vector<std::string> ReadProfileNames() const;

    // LookAtFile, then ReadProfileNames when the look found no problem; throws as that does.
    ProfileFileFirstRead ReadForFirstShow() const;

    // A missing section or key reads as its default (UseDHCP true, empty texts).
    Profile LoadProfile(const std::string& name) const;

    // Every profile with its values, from one read of the file: the names as ReadProfileNames gives them (a name the
    // file has twice comes twice), each with what LoadProfile gives for it. Throws as they do.
    std::vector<std::pair<std::string, Profile>> LoadAllProfiles() const;

    // Writes the six keys into the section (created when missing) in one write, keeping every other line of the
    // file where and as it stands: other keys, comments and blank lines.
    void SaveProfile(const std::string& name, const Profile& profile);

    // Removes the section.
    void EraseProfile(const std::string& name);

    // Adds new sections after the file's last line, in one write that keeps every line of the file byte for byte.
    // The names must not be sections of the file yet (the caller has checked them against ReadProfileNames).
    void AddProfiles(const std::vector<std::pair<std::string, Profile>>& profiles);

    // What is wrong when the name cannot be stored as typed (one sentence; the caller adds what to do); nothing
    // when it can.
    std::optional<std::string> NameRefusal(const std::string& name) const;

    // What is wrong when a value cannot be stored as typed (it would end its line), one sentence as NameRefusal's;
    // nothing when all can.
    std::optional<std::string> ValueRefusal(const Profile& profile) const;

private:
    void ThrowIfUnreadable() const;
    void ThrowIfNotWritable();

    IPrivateProfile& file_;
    std::string path_;
    std::optional<ProfileFileFormat> format_;
};

} // namespace tarnelo
