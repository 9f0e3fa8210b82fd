#include "ipconfig/ProfilePath.h"

namespace tarnelo {

std::string ProfilePathFor(std::string_view executablePath) {
    // The file name starts after the last folder separator or drive colon.
    const std::size_t nameStart = [&] {
        const std::size_t separator = executablePath.find_last_of("\\/:");
        return separator == std::string_view::npos ? 0 : separator + 1;
    }();
    const std::size_t dot = executablePath.rfind('.');
    const std::string_view stem =
        dot != std::string_view::npos && dot >= nameStart ? executablePath.substr(0, dot) : executablePath;
    return std::string(stem) + ".ini";
}

} // namespace tarnelo
