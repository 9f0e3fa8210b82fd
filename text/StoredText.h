#pragma once

// The profile file's bytes cut into lines as the system's profile functions read them: UTF-16 in either byte order
// after its byte-order mark, else the single and double bytes of the ANSI code page (neither CR nor LF is ever part
// of a double-byte character there). Lines end at CR LF, LF or CR. A rewrite keeps the bytes of every line it keeps,
// its line end included, so that nothing outside the lines it replaces changes; but a blank line that ends in LF
// alone and comes to follow a line that ends in CR alone ends in CR LF, or it would vanish into the other's line
// end. A stray byte after the last whole UTF-16 code unit belongs to no line and stays the file's last byte.

#include "text/Function.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarnelo {

// One line of a rewritten text: the index of a line of the text kept byte for byte, or a new line's text (UTF-8).
using LineEdit = std::variant<std::size_t, std::string>;

class StoredText {
public:
    enum class Encoding { Ansi, Utf16LE, Utf16BE };

    explicit StoredText(std::string bytes);

    Encoding TextEncoding() const noexcept { return encoding_; }
    std::size_t LineCount() const noexcept { return lines_.size(); }
    // A line's bytes in the file's encoding, without its line end.
    std::string_view LineBytes(std::size_t line) const;
    // The bytes of every line with their line ends: after the byte-order mark, up to the last whole code unit.
    std::string_view TextBytes() const;

    // The file's bytes with these lines in place of its own. `encode` turns a new line's text, its CR LF included,
    // into the file's encoding; a kept last line that had no line end gets one when lines follow it.
    std::string Rewritten(const std::vector<LineEdit>& edits,
                          const Function<std::string(const std::string&)>& encode) const;

    // UTF-16 code units from bytes in the given order, and back.
    static std::u16string Units(std::string_view bytes, bool bigEndian);
    static std::string Bytes(std::u16string_view units, bool bigEndian);
    // Whether every surrogate has its partner: only such UTF-16 comes through UTF-8 unchanged.
    static bool SurrogatesPaired(std::u16string_view units);

private:
    struct Line {
        std::size_t begin = 0;
        std::size_t ending = 0; // where its line end starts
        std::size_t end = 0;    // after its line end
    };

    char16_t UnitAt(std::size_t at) const;

    std::string bytes_;
    Encoding encoding_ = Encoding::Ansi;
    std::size_t unit_ = 1;
    std::size_t bom_ = 0;
    std::size_t size_ = 0; // up to the end of the last whole code unit
    std::vector<Line> lines_;
};

} // namespace tarnelo
