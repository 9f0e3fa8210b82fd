#pragma once

// The profile (INI) file. Every call names the file by its full path; nothing is kept open between calls. Text is
// UTF-8 here; the file itself is in the system's ANSI code page, or UTF-16 LE with a byte-order mark. Section and
// key names are matched without regard to case, as the system does.

#include "text/Function.h"
#include "text/StoredText.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnelo {

// The file as one look at it found it.
struct ProfileFileContent {
    enum class State { Missing, Read, Unreadable };
    State state = State::Missing;
    std::string bytes;   // Read: the bytes as stored
    std::string problem; // Unreadable: why, in the user's words
};

// Why a write was refused, as far as the system said.
struct WriteFailure {
    enum class Reason {
        Unknown, // no call gave a reason
        InUse,   // another program holds the file
        Denied,  // access denied: a read-only file, or a folder the user may not change
        System,  // another reason: the system's text and code
    };
    Reason reason = Reason::Unknown;
    std::string systemText;
    std::uint32_t code = 0;
};

class IPrivateProfile {
public:
    // Reads the whole file once, as stored.
    virtual ProfileFileContent ReadFile(const std::string& path) const = 0;

    // The file's bytes (as ReadFile found them) decoded as the system's profile functions decode them: UTF-16 after
    // its byte-order mark, else the ANSI code page, the whole text at once; as UTF-8, without the byte-order mark.
    // Nothing when UTF-8 cannot carry the text unchanged: UTF-16 with a surrogate that lacks its partner.
    virtual std::optional<std::string> DecodeText(const std::string& bytes) const = 0;

    // Why the file cannot be read now (another program holds it, access denied...); nothing when it can be read or
    // is not there. The system's profile functions read such a file as empty, so ask before trusting them.
    virtual std::optional<std::string> ReadProblem(const std::string& path) const = 0;

    // Every section name, in file order, each read whole. Empty when the file is missing.
    virtual std::vector<std::string> SectionNames(const std::string& path) const = 0;

    // The value of section/key, read whole; empty text when the key or section is missing.
    virtual std::string ReadString(const std::string& path, const std::string& section,
                                   const std::string& key) const = 0;

    // Rewrites the file whole or not at all, holding it against other writers meanwhile; the new text is on the
    // disk before it takes the old file's place, so a crash or a power cut leaves one or the other. `edit` gets the
    // file's lines (UTF-8, without their line ends; none when the file is missing) and answers the lines the file
    // is to hold. Kept lines keep their bytes and line ends; new lines are stored in the file's encoding and end in
    // CR LF. False when the system refused to read or write; the file is then as it was.
    virtual bool RewriteLines(const std::string& path,
                              const Function<std::vector<LineEdit>(const std::vector<std::string>&)>& edit) = 0;

    // Writes a file whole, in place of any file of that name, the same way as RewriteLines: held against other
    // writers, on the disk before it takes the old one's place. Its lines (UTF-8) are stored in `encoding` (UTF-16
    // with its byte-order mark, or the ANSI code page), each ending in CR LF. False when the system refused; any
    // file there is then as it was.
    virtual bool WriteNewFile(const std::string& path, const std::vector<std::string>& lines,
                              StoredText::Encoding encoding) = 0;

    // Removes the section with all its keys. False when the system refused the write.
    virtual bool EraseSection(const std::string& path, const std::string& section) = 0;

    // Whether the text survives the file's code page unchanged (no character replaced or approximated).
    virtual bool CanStore(const std::string& text) const = 0;

    // Why the last write that answered false failed.
    virtual WriteFailure LastWriteFailure() const { return {}; }

protected:
    // Implementations are used through it, never owned or deleted through it: no virtual destructor.
    ~IPrivateProfile() = default;
};

} // namespace tarnelo
