#include "controls/drawing/PackedPicture.h"

#include <algorithm>
#include <cstddef>

namespace tarnelo {

namespace {

// Reads bytes from the front of a span; a read past its end leaves the reader failed.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool AtEnd() const { return at_ == bytes_.size(); }
    bool Failed() const { return failed_; }

    std::uint8_t Byte() {
        if (at_ >= bytes_.size()) {
            failed_ = true;
            return 0;
        }
        return bytes_[at_++];
    }

    // A LEB128 number of at most 21 bits: larger ones are no length or distance of a picture.
    std::size_t Number() {
        std::size_t value = 0;
        for (int shift = 0; shift < 21; shift += 7) {
            const std::uint8_t b = Byte();
            value |= static_cast<std::size_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) {
                return value;
            }
        }
        failed_ = true;
        return 0;
    }

    std::span<const std::uint8_t> Take(std::size_t count) {
        if (count > bytes_.size() - at_) {
            failed_ = true;
            return {};
        }
        const auto taken = bytes_.subspan(at_, count);
        at_ += count;
        return taken;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

std::uint32_t Le32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t Le16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

} // namespace

std::optional<std::vector<std::uint8_t>> UnpackPicture(std::span<const std::uint8_t> packed) {
    if (packed.size() < 4) {
        return std::nullopt;
    }
    const std::size_t length = Le32(packed, 0);
    if (length > kMaxUnpackedPicture) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> out(length);
    std::size_t at = 0; // how much is written
    Reader in(packed.subspan(4));
    while (at < length) {
        const std::uint8_t token = in.Byte();
        if (token < 0x80) {
            const std::size_t count = token < 0x7F ? token + 1u : 128 + in.Number();
            const auto bytes = in.Take(count);
            if (in.Failed() || count > length - at) {
                return std::nullopt;
            }
            std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
            at += count;
        } else {
            const std::size_t count = token < 0xFF ? token - 0x80u + 4 : 131 + in.Number();
            const std::size_t distance = in.Number() + 1;
            if (in.Failed() || distance > at || count > length - at) {
                return std::nullopt;
            }
            // Byte by byte: a copy from nearer back than its length repeats what it has just written.
            std::uint8_t* to = out.data() + at;
            const std::uint8_t* from = to - distance;
            for (std::size_t i = 0; i < count; ++i) {
                to[i] = from[i];
            }
            at += count;
        }
    }
    if (!in.AtEnd()) {
        return std::nullopt;
    }
    return out;
}

std::optional<DibLayout> ReadDibLayout(std::span<const std::uint8_t> dib) {
    constexpr std::size_t kInfoHeaderSize = 40;
    constexpr int kMaxSide = 4096;
    if (dib.size() < kInfoHeaderSize || Le32(dib, 0) != kInfoHeaderSize) {
        return std::nullopt;
    }
    const auto width = static_cast<std::int32_t>(Le32(dib, 4));
    const auto height = static_cast<std::int32_t>(Le32(dib, 8));
    const int planes = Le16(dib, 12);
    const int bitCount = Le16(dib, 14);
    const std::uint32_t compression = Le32(dib, 16);
    const std::uint32_t coloursUsed = Le32(dib, 32);
    if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide || planes != 1 ||
        (bitCount != 8 && bitCount != 24) || compression != 0) {
        return std::nullopt;
    }
    std::size_t colours = 0;
    if (bitCount == 8) {
        if (coloursUsed > 256) {
            return std::nullopt;
        }
        colours = coloursUsed == 0 ? 256 : coloursUsed;
    }
    const std::size_t stride = (static_cast<std::size_t>(width) * bitCount / 8 + 3) & ~std::size_t{3};
    const std::size_t bitsOffset = kInfoHeaderSize + 4 * colours;
    if (bitsOffset > dib.size() || stride * static_cast<std::size_t>(height) > dib.size() - bitsOffset) {
        return std::nullopt;
    }
    return DibLayout{width, height, bitCount, bitsOffset};
}

} // namespace tarnelo
