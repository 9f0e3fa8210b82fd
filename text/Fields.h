#pragma once

// A list of texts as one byte string: each text as its decimal length, a colon and its bytes. Any byte may stand in
// a text; the reader takes nothing on trust.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnelo {

std::string EncodeFields(const std::vector<std::string>& fields);

// Nothing unless the bytes are exactly `count` encoded fields.
std::optional<std::vector<std::string>> DecodeFields(std::string_view bytes, std::size_t count);

} // namespace tarnelo
