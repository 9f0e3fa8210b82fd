#include "conflict/NameLookup.h"

#include "text/Decimal.h"

namespace tarnelo {

std::string FormatAddress(const Ipv4Address& address) {
    std::string text;
    for (const std::uint8_t part : address) {
        if (!text.empty()) {
            text += '.';
        }
        text += Decimal(part);
    }
    return text;
}

std::string HostToIP(INameService& names, const std::string& name) {
    return FormatAddress(names.FirstAddress(name).value_or(Ipv4Address{}));
}

std::string IPToHost(INameService& names, const std::string& address) {
    // INADDR_NONE: also what the broadcast address reads as, so it is never looked up.
    constexpr Ipv4Address none{0xFF, 0xFF, 0xFF, 0xFF};
    const Ipv4Address read = names.ReadAddress(address);
    if (read == none) {
        return {};
    }
    return names.NameOfAddress(read);
}

} // namespace tarnelo
