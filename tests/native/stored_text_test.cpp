/*
 * Checks StoredText, which reads a file's bytes and takes the encoding as UTF-16 little- or
 * big-endian from a leading byte order mark, and as Ansi in the other cases shown. It cuts lines
 * at CR LF, LF or lone CR, keeping each line's bytes without its end. Rewritten rebuilds the file
 * from a list of LineEdits, in which a kept line is written with its own end and new text goes
 * through a formatter with CR LF, while the byte order mark stays in front. Bytes and Units
 * convert UTF-16 units to and from bytes in either order.
 */
#include "text/StoredText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnelo {
namespace {

// New lines come in as "<text>" so the test sees where they went; kept lines keep their bytes.
std::string Mark(const std::string& text) {
    return "<" + text + ">";
}

TEST(StoredTextTest, CutsLinesAsTheSystemReadsThemAndKeepsTheBytesOfKeptLines) {
    // The explicit lengths keep the embedded zero bytes, which would otherwise end the literals
    // early.
    const std::string utf16le("\xFF\xFE"
                              "a\0\r\0\n\0b\0\n\0",
                              12);
    const std::string utf16be("\xFE\xFF"
                              "\0a\0\r\0b",
                              8);
    const struct {
        const char* what;
        std::string bytes;
        StoredText::Encoding encoding;
        std::vector<std::string> lines; // each line's bytes
        // Each LineEdit is built from an index for a kept line or a string for a new one, and the
        // output follows edit order. In the first case index 3, d with no end, gets CR LF through
        // Mark because lines follow it; then come x, and a, b and c with their own ends.
        std::vector<LineEdit> edits;
        std::string rewritten;
    } cases[] = {
        {"every kind of line end, kept as it was",
         "a\r\nb\nc\rd",
         StoredText::Encoding::Ansi,
         {"a", "b", "c", "d"},
         {std::size_t{3}, std::string("x"), std::size_t{0}, std::size_t{1}, std::size_t{2}},
         "d<\r\n><x\r\n>a\r\nb\nc\r"},
        {"a last line without its end gets one when lines follow",
         "[A]\r\nk=v",
         StoredText::Encoding::Ansi,
         {"[A]", "k=v"},
         {std::size_t{0}, std::size_t{1}, std::string("n=1")},
         "[A]\r\nk=v<\r\n><n=1\r\n>"},
        {"blank lines are lines",
         "\r\n\r\n",
         StoredText::Encoding::Ansi,
         {"", ""},
         {std::size_t{1}, std::size_t{0}},
         "\r\n\r\n"},
        {"an empty file", "", StoredText::Encoding::Ansi, {}, {std::string("[A]")}, "<[A]\r\n>"},
        {"double-byte characters of code page 949 keep their bytes",
         "; \xBB\xE7\r\n",
         StoredText::Encoding::Ansi,
         {"; \xBB\xE7"},
         {std::size_t{0}},
         "; \xBB\xE7\r\n"},
        {"UTF-16 LE: the mark stays, lines are cut at code units",
         utf16le,
         StoredText::Encoding::Utf16LE,
         {std::string("a\0", 2), std::string("b\0", 2)},
         {std::size_t{1}, std::size_t{0}},
         std::string("\xFF\xFE"
                     "b\0\n\0a\0\r\0\n\0",
                     12)},
        {"a blank line ending in LF that comes to follow a line ending in CR alone ends in CR LF, or it would vanish",
         "a\rk=2\n\nb",
         StoredText::Encoding::Ansi,
         {"a", "k=2", "", "b"},
         {std::size_t{0}, std::size_t{2}, std::size_t{3}},
         "a\r<\r\n>b"},
        {"a stray byte after the last whole code unit belongs to no line and stays last",
         utf16le + "Z",
         StoredText::Encoding::Utf16LE,
         {std::string("a\0", 2), std::string("b\0", 2)},
         {std::size_t{0}, std::size_t{1}, std::string("x")},
         std::string("\xFF\xFE"
                     "a\0\r\0\n\0b\0\n\0<x\r\n>Z",
                     18)},
        {"UTF-16 BE",
         utf16be,
         StoredText::Encoding::Utf16BE,
         {std::string("\0a", 2), std::string("\0b", 2)},
         {std::size_t{0}},
         std::string("\xFE\xFF"
                     "\0a\0\r",
                     6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StoredText text(c.bytes);
        EXPECT_EQ(text.TextEncoding(), c.encoding);
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < text.LineCount(); ++i) {
            lines.emplace_back(text.LineBytes(i));
        }
        EXPECT_EQ(lines, c.lines);
        // Mark formats both new text and added line ends, so each bracketed run in the expected
        // bytes shows exactly what the rewrite produced.
        EXPECT_EQ(text.Rewritten(c.edits, Mark), c.rewritten);
    }
}

TEST(StoredTextTest, Utf16UnitsRoundTripInBothByteOrders) {
    const std::u16string units = u"사무실 A";
    for (const bool bigEndian : {false, true}) {
        // Two bytes per unit, so the round trip proves that both directions apply the byte order
        // the same way.
        const std::string bytes = StoredText::Bytes(units, bigEndian);
        EXPECT_EQ(bytes.size(), units.size() * 2);
        EXPECT_EQ(StoredText::Units(bytes, bigEndian), units);
    }
    // Big-endian puts the high byte first, so A becomes 00 41.
    EXPECT_EQ(StoredText::Bytes(u"A", true), std::string("\0A", 2));
}

// Only UTF-16 whose surrogates come in pairs goes through UTF-8 and back unchanged.
TEST(StoredTextTest, TellsWhetherEverySurrogateHasItsPartner) {
    const struct {
        std::u16string units;
        bool paired;
    } cases[] = {
        {u"", true},
        {u"사무실 \U0001F600 A", true},
        {std::u16string{0xD83D}, false},                 // high, at the end
        {std::u16string{0xDE00, u'a'}, false},           // low, alone
        {std::u16string{0xD83D, 0xD83D, 0xDE00}, false}, // high, then a pair
        {std::u16string{0xDE00, 0xD83D}, false},         // the pair turned round
    };
    for (const auto& c : cases) {
        // An empty text counts as paired; the size is printed to tell the cases apart.
        EXPECT_EQ(StoredText::SurrogatesPaired(c.units), c.paired) << c.units.size();
    }
}

} // namespace
} // namespace tarnelo
