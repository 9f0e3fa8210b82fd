/*
 * Tests UnpackPicture and ReadDibLayout. UnpackPicture turns a packed buffer, a four-byte
 * little-endian length followed by tokens, into a DIB. ReadDibLayout reads a DIB's width, height,
 * bit depth and pixel offset. Hand-built buffers check runs, overlapping copies and each kind of
 * malformed input, and for any of those the unpacker returns no value at all. The program's .pic
 * files must unpack to the bytes of the .bmp beside them after its 14-byte file header, and Dib
 * builds minimal headers for the layout checks.
 */
#include "controls/drawing/PackedPicture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tarnelo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Puts the unpacked length in front as four little-endian bytes; for example, 134 becomes 0x86
// 0x00 0x00 0x00.
Bytes Packed(std::uint32_t length, Bytes tokens) {
    Bytes out{static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
              static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24)};
    out.insert(out.end(), tokens.begin(), tokens.end());
    return out;
}

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as bytes; a missing file gives an empty vector, which the size
    // assertion below then rejects.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A token below 0x80 takes token+1 literal bytes, so 0x02 takes a, b and c. A token from 0x80
// copies token-0x80+4 bytes from distance+1 back, with the distance following in LEB128. After
// "ab", 0x80 0x01 copies 4 bytes from 2 back, giving ababab. A copy may overlap its own output,
// which is how a distance of 0 repeats one byte.
TEST(PackedPictureTest, UnpacksRunsAndCopies) {
    const struct {
        const char* what;
        Bytes packed;
        Bytes expected;
    } cases[] = {
        {"nothing", Packed(0, {}), {}},
        {"a run of bytes as they stand", Packed(3, {0x02, 'a', 'b', 'c'}), {'a', 'b', 'c'}},
        {"a copy from further back than its length",
         Packed(6, {0x01, 'a', 'b', 0x80, 0x01}),
         {'a', 'b', 'a', 'b', 'a', 'b'}},
        {"a copy one byte back repeats that byte", Packed(5, {0x00, 'x', 0x80, 0x00}), Bytes(5, 'x')},
        // 0xFF: 131 + 2 bytes; the distance 0 again.
        {"a long copy", Packed(134, {0x00, 'y', 0xFF, 0x02, 0x00}), Bytes(134, 'y')},
        // A distance of 300 needs two bytes of LEB128: 299 = 0xAB 0x02.
        {"a far copy",
         [] {
             // The extension 0xAC 0x01 is 44 + 128 = 172 in LEB128, so the run holds 300 bytes.
             Bytes tokens{0x7F, 0xAC, 0x01}; // 128 + 172 bytes as they stand
             for (int i = 0; i < 300; ++i) {
                 tokens.push_back(static_cast<std::uint8_t>(i));
             }
             // Distance 299 + 1 reaches back to byte 0, and the copy's 4 bytes give 0, 1, 2, 3,
             // making 304 in all.
             tokens.insert(tokens.end(), {0x80, 0xAB, 0x02});
             return Packed(304, tokens);
         }(),
         [] {
             Bytes out;
             for (int i = 0; i < 300; ++i) {
                 out.push_back(static_cast<std::uint8_t>(i));
             }
             out.insert(out.end(), {0, 1, 2, 3});
             return out;
         }()},
    };
    for (const auto& c : cases) {
        const auto unpacked = UnpackPicture(c.packed);
        // ASSERT ends the test at the first case that fails to unpack, because the line below
        // dereferences the result.
        ASSERT_TRUE(unpacked) << c.what;
        EXPECT_EQ(*unpacked, c.expected) << c.what;
    }
}

// Traced refusals: in "a copy past the length", 1 literal + 4 copied = 5 > 4. In "a copy from
// before the start", distance 2 reaches back past the one byte written. In "bytes after the last
// token", the length is reached after 'x' and a token is left over.
TEST(PackedPictureTest, RefusesWhatIsNotAWholePackedPicture) {
    const struct {
        const char* what;
        Bytes packed;
    } cases[] = {
        {"no length", {0x01, 0x00}},
        {"a length beyond any picture", Packed(kMaxUnpackedPicture + 1, {})},
        {"a run cut short", Packed(3, {0x02, 'a', 'b'})},
        {"tokens end before the length", Packed(4, {0x02, 'a', 'b', 'c'})},
        {"a run past the length", Packed(2, {0x02, 'a', 'b', 'c'})},
        {"a copy past the length", Packed(4, {0x00, 'x', 0x80, 0x00})},
        {"a copy from before the start", Packed(5, {0x00, 'x', 0x80, 0x01})},
        {"a copy without its distance", Packed(5, {0x00, 'x', 0x80})},
        {"a distance that does not end", Packed(5, {0x00, 'x', 0x80, 0x80, 0x80, 0x80, 0x00})},
        {"bytes after the last token", Packed(1, {0x00, 'x', 0x00})},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(UnpackPicture(c.packed)) << c.what;
    }
}

// The pictures the program carries unpack to the .bmp files drawn beside them, less the file header.
TEST(PackedPictureTest, TheProgramsPicturesUnpackToTheirBitmaps) {
    const struct {
        const char* name;
        int width, height, bitCount;
    } pictures[] = {
        {"logo", 290, 60, 8}, {"logo_125", 363, 75, 8},  {"logo_150", 435, 90, 8},  {"logo_200", 580, 120, 8},
        {"ilIP", 96, 16, 24}, {"ilIP_125", 120, 20, 24}, {"ilIP_150", 144, 24, 24}, {"ilIP_200", 192, 32, 24},
    };
    for (const auto& picture : pictures) {
        // TARNELO_PICTURES_DIR is joined to "/" by string-literal concatenation, so the macro must
        // expand to a string literal.
        const std::string base = std::string(TARNELO_PICTURES_DIR "/") + picture.name;
        const Bytes bmp = ReadFile(base + ".bmp");
        // Guarantees that the offset of 14 used below stays inside the file.
        ASSERT_GT(bmp.size(), 14u) << base;
        const auto dib = UnpackPicture(ReadFile(base + ".pic"));
        ASSERT_TRUE(dib) << base;
        // The four-iterator std::equal also fails when the lengths differ, so the DIB must match
        // the rest of the .bmp exactly.
        EXPECT_TRUE(std::equal(dib->begin(), dib->end(), bmp.begin() + 14, bmp.end())) << base;
        const auto layout = ReadDibLayout(*dib);
        ASSERT_TRUE(layout) << base;
        EXPECT_EQ(layout->width, picture.width) << base;
        EXPECT_EQ(layout->height, picture.height) << base;
        EXPECT_EQ(layout->bitCount, picture.bitCount) << base;
        // 8-bit pictures carry a full table of 256 colours at 4 bytes each, so pixels start at 40
        // + 1024; 24-bit pictures have no table.
        EXPECT_EQ(layout->bitsOffset, picture.bitCount == 8 ? 40u + 1024u : 40u) << base;
    }
}

// A header of 40 bytes for a bottom-up bitmap, then room for its colour table and rows.
Bytes Dib(std::int32_t width, std::int32_t height, int bitCount, std::uint32_t colours = 0, int planes = 1,
          std::uint32_t compression = 0, std::size_t extra = 0) {
    // Values go at BITMAPINFOHEADER offsets: size at 0, width at 4, height at 8, planes at 12, bit
    // count at 14, compression at 16 and colours used at 32; every other header byte stays zero.
    Bytes out(40);
    const auto put = [&out](std::size_t at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    };
    put(0, 40, 4);
    put(4, static_cast<std::uint32_t>(width), 4);
    put(8, static_cast<std::uint32_t>(height), 4);
    put(12, planes, 2);
    put(14, bitCount, 2);
    put(16, compression, 4);
    put(32, colours, 4);
    // Only 8-bit gets a table: 4 bytes per colour, or 256 colours when colours is 0. For example,
    // Dib(5, 1, 8, 2) gets 8 bytes, so its pixels start at 48.
    const std::size_t table = bitCount == 8 ? 4 * (colours == 0 ? 256 : colours) : 0;
    // Rows round up to a multiple of 4 bytes; 5 pixels at 8 bits take 5 bytes, padded to 8. A
    // width of 0 or less sizes no row bytes.
    const std::size_t stride = (static_cast<std::size_t>(width > 0 ? width : 0) * bitCount / 8 + 3) & ~3u;
    // A negative (top-down) height sizes no rows, and extra adds bytes after the last row.
    out.resize(40 + table + stride * static_cast<std::size_t>(height > 0 ? height : 0) + extra);
    return out;
}

TEST(PackedPictureTest, ReadsOnlyBitmapsThatLieWithinTheirBytes) {
    // 3 pixels of 24 bits: 9 bytes padded to a row of 12.
    const auto layout = ReadDibLayout(Dib(3, 2, 24));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->bitsOffset, 40u);
    const auto indexed = ReadDibLayout(Dib(5, 1, 8, 2));
    ASSERT_TRUE(indexed);
    EXPECT_EQ(indexed->bitsOffset, 48u) << "two colours in the table";

    Bytes shortRows = Dib(3, 2, 24);
    // Removing one byte leaves the last row short of its padded size.
    shortRows.pop_back();
    Bytes otherHeader = Dib(3, 2, 24);
    otherHeader[0] = 108; // a BITMAPV4HEADER
    const struct {
        const char* what;
        Bytes dib;
    } refused[] = {
        {"shorter than its header", Bytes(39)},
        {"another header", otherHeader},
        {"rows cut short", shortRows},
        {"no width", Dib(0, 2, 24)},
        {"top-down", Dib(3, -2, 24)},
        {"wider than any picture", Dib(5000, 1, 24)},
        {"4 bits a pixel", Dib(3, 2, 4)},
        {"32 bits a pixel", Dib(3, 2, 32)},
        {"two planes", Dib(3, 2, 24, 0, 2)},
        {"run-length compressed", Dib(3, 2, 8, 0, 1, 1)},
        {"more than 256 colours", Dib(3, 2, 8, 257)},
    };
    // Every buffer in the table must yield no layout.
    for (const auto& c : refused) {
        EXPECT_FALSE(ReadDibLayout(c.dib)) << c.what;
    }
}

} // namespace
} // namespace tarnelo
