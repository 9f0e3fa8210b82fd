#pragma once

// The operating system's private-profile (INI file) functions. Every call names the file by its full path;
// nothing is kept open between calls. Text is UTF-8 here; the file itself is in the system's ANSI code page.
// Section and key names are matched without regard to case, as the system does.

#include <string>
#include <vector>

namespace tarnelo {

class IPrivateProfile {
public:
    virtual ~IPrivateProfile() = default;

    // Every section name, in file order, each read whole. Empty when the file is missing.
    virtual std::vector<std::string> SectionNames(const std::string& path) const = 0;

    // The value of section/key, read whole; empty text when the key or section is missing.
    virtual std::string ReadString(const std::string& path, const std::string& section,
                                   const std::string& key) const = 0;

    // The section's lines ("key=value"), in file order, read whole. Empty when the section is missing.
    virtual std::vector<std::string> SectionLines(const std::string& path, const std::string& section) const = 0;

    // Replaces the section's lines by these in one write, creating the file and section when missing.
    // False when the system refused the write; the file is then as it was.
    virtual bool WriteSection(const std::string& path, const std::string& section,
                              const std::vector<std::string>& lines) = 0;

    // Removes the section with all its keys. False when the system refused the write.
    virtual bool EraseSection(const std::string& path, const std::string& section) = 0;

    // Whether the text survives the file's code page unchanged (no character replaced or approximated).
    virtual bool CanStore(const std::string& text) const = 0;
};

} // namespace tarnelo
