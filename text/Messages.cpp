#include "text/Messages.h"

#include "text/Decimal.h"
#include "text/Utf8.h"

namespace tarnelo {

std::string SystemErrorMessage(std::string_view what, std::string_view systemText, std::uint32_t code,
                               std::string_view next) {
    std::string message(what);
    if (code != 0) {
        message += message.empty() ? "" : "\n\n";
        if (!systemText.empty()) {
            message.append(systemText).append(" ");
        }
        message += "(시스템 오류 " + Decimal(code) + ")";
    }
    if (!next.empty()) {
        message.append(message.empty() ? "" : "\n\n").append(next);
    }
    return message;
}

bool HasHangul(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto decoded = utf8::DecodeAt(text, at);
        if (decoded.value >= 0xAC00 && decoded.value <= 0xD7A3) {
            return true;
        }
        at += decoded.length > 0 ? decoded.length : 1;
    }
    return false;
}

std::string UserMessageOf(std::string_view text, std::string_view next) {
    if (HasHangul(text)) {
        return std::string(text);
    }
    std::string message(kUnknownError);
    if (!next.empty()) {
        message.append("\n\n").append(next);
    }
    return message;
}

std::string UserMessageOf(const std::exception& error, std::string_view next) {
    return UserMessageOf(std::string_view(error.what()), next);
}

} // namespace tarnelo
