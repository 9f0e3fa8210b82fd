#include "text/Fields.h"

namespace tarnelo {

namespace {

// Longer than anything the program sends; a length beyond it is no length.
constexpr std::size_t kMaxField = 1 << 20;

} // namespace

std::string EncodeFields(const std::vector<std::string>& fields) {
    std::string bytes;
    for (const std::string& field : fields) {
        bytes += std::to_string(field.size());
        bytes += ':';
        bytes += field;
    }
    return bytes;
}

std::optional<std::vector<std::string>> DecodeFields(std::string_view bytes, std::size_t count) {
    std::vector<std::string> fields;
    while (fields.size() < count) {
        std::size_t length = 0;
        std::size_t digits = 0;
        while (digits < bytes.size() && bytes[digits] >= '0' && bytes[digits] <= '9') {
            length = length * 10 + static_cast<std::size_t>(bytes[digits] - '0');
            if (++digits > 7 || length > kMaxField) {
                return std::nullopt;
            }
        }
        if (digits == 0 || digits >= bytes.size() || bytes[digits] != ':' || bytes.size() - digits - 1 < length) {
            return std::nullopt;
        }
        fields.emplace_back(bytes.substr(digits + 1, length));
        bytes.remove_prefix(digits + 1 + length);
    }
    if (!bytes.empty()) {
        return std::nullopt;
    }
    return fields;
}

} // namespace tarnelo
