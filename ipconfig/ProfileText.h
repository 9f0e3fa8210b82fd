#pragma once

// The profile file's text read the way the system's profile functions read it, so that every profile comes from one
// read of the file: each GetPrivateProfileString call searches the whole file again, and six of them a profile make
// a long list slow. The rules are those Wine's functions follow (the tests check them against Wine):
// - a line ends at CR, LF or CR LF. Blanks are tab, LF, VT, FF, CR, space and Ctrl-Z (0x1A), no others: U+3000 and
//   U+00A0 are part of a name or a value. A blank line is nothing.
// - a line that starts with '[' (after blanks) and holds a ']' opens a section; its name runs to the last ']', blanks
//   trimmed, and what follows that ']' is ignored. A line starting with '[' that holds no ']' is a key line.
// - any other line is a key of the section it stands in: the name up to its first '=', the value after it, blanks
//   trimmed. A line without '=' is a key named by the whole line whose value reads as empty; so a comment (";...")
//   is a key nobody asks for, and a line without '=' hides a later key of its name.
// - the lines before the first section belong to no section that is listed.
// - names are compared with the letter case of ASCII letters ignored, of no others ('Ä' and 'ä' differ). The first
//   section of a name is the one read: a later one of the same name is listed but never read, not even for a key
//   that only it holds. In that section the first key of a name counts.
// - a name or a value ends at a zero character.
// - a value enclosed in two of the same quote, '"' or '\'', reads without them.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarnelo {

class ProfileText {
public:
    // `text`: the whole file, decoded as the system decodes it, as UTF-8.
    explicit ProfileText(std::string text);
    // Its parts point into its text.
    ProfileText(const ProfileText&) = delete;
    ProfileText& operator=(const ProfileText&) = delete;

    // The section names in file order, as GetPrivateProfileSectionNames lists them: a name the file has twice is
    // listed twice, an empty one not at all.
    std::vector<std::string> SectionNames() const;

    // What GetPrivateProfileString gives for the section and key with an empty default: empty text when the
    // section or the key is missing.
    std::string Value(std::string_view section, std::string_view key) const;

private:
    struct Key {
        std::string_view name;
        std::string_view value; // empty for a line without '='
    };
    struct Section {
        std::string_view name; // as the line has it, up to a zero character or beyond
        std::vector<Key> keys;
    };

    std::string text_;
    std::vector<Section> sections_; // the first holds the lines before any section
    // The sections' places in the order of their names (ASCII letters in lower case), and of the places among equal
    // names: the first of a name is the first section of that name. A sorted list, not a hash table, which would
    // bring the runtime's hashing and its table of primes into the program.
    std::vector<std::size_t> byName_;
};

} // namespace tarnelo
