#include "conflict/NetBiosName.h"

#include "text/Utf8.h"

#include <algorithm>

namespace tarnelo {

namespace {

constexpr std::size_t kNameCountOffset = 58;
constexpr std::size_t kNameFlagsOffset = 17;
constexpr std::uint8_t kGroupName = 0x80;

} // namespace

NetBiosName MakeNameArea(const std::string& host, IAnsiCodePage& ansi) {
    NetBiosName area;
    area.fill(' ');
    const std::string upper = ansi.UpperCase(host);
    // One character at a time, so that a double-byte character of the code page is taken whole or not at all.
    constexpr std::size_t room = area.size() - 1;
    std::size_t used = 0;
    for (std::size_t at = 0; at < upper.size();) {
        const std::size_t length = utf8::DecodeAt(upper, at).length;
        const std::string bytes = ansi.ToAnsi(upper.substr(at, length));
        if (used + bytes.size() > room) {
            break;
        }
        std::copy(bytes.begin(), bytes.end(), area.begin() + static_cast<std::ptrdiff_t>(used));
        used += bytes.size();
        at += length;
    }
    area[used] = 0;
    return area;
}

std::optional<std::string> FirstGroupName(std::span<const std::uint8_t> adapterStatus) {
    if (adapterStatus.size() < kAdapterStatusHeader) {
        return std::nullopt;
    }
    // name_count is a 16-bit number in the machine's (little-endian) order.
    const std::size_t claimed = adapterStatus[kNameCountOffset] | (adapterStatus[kNameCountOffset + 1] << 8);
    const std::size_t held = (adapterStatus.size() - kAdapterStatusHeader) / kNameRecordSize;
    const std::size_t count = std::min(claimed, held);
    for (std::size_t index = 0; index < count; ++index) {
        const auto record = adapterStatus.subspan(kAdapterStatusHeader + index * kNameRecordSize, kNameRecordSize);
        if ((record[kNameFlagsOffset] & kGroupName) != 0) {
            const auto name = record.first(16);
            const auto end = std::ranges::find(name, std::uint8_t{0});
            return std::string(name.begin(), end);
        }
    }
    return std::nullopt;
}

} // namespace tarnelo
