/*
 * Parses the whole profile text once into sections of key and value views that point into the kept
 * copy of the text. It then sorts the sections' places by case-folded name so that lookups search
 * instead of scanning. SectionNames walks sections_ in file order. Value goes through byName_ and
 * then through the matching section's keys in file order.
 */
#include "ipconfig/ProfileText.h"

#include <algorithm>

namespace tarnelo {

namespace {

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1A';
}

std::string_view TrimStart(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view Trim(std::string_view text) {
    return TrimEnd(TrimStart(text));
}

// The system's strings end at their first zero character.
std::string_view UpToZero(std::string_view text) {
    // find gives npos when there is no zero character, and substr(0, npos) keeps the whole text.
    return text.substr(0, text.find('\0'));
}

char FoldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Names in the order of their bytes with ASCII letters in lower case: -1, 0 or 1.
int CompareNames(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        // The bytes are taken as unsigned, so bytes of 0x80 and above sort after ASCII whatever
        // the sign of char.
        const auto x = static_cast<unsigned char>(FoldAscii(a[i]));
        const auto y = static_cast<unsigned char>(FoldAscii(b[i]));
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    // When the common part is equal, the shorter name comes first: "ab" sorts before "abc".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

ProfileText::ProfileText(std::string text) : text_(std::move(text)) {
    sections_.emplace_back();
    std::string_view rest = text_;
    while (!rest.empty()) {
        // With no line end left, find_first_of gives npos and the line runs to the end. A CR LF
        // pair leaves an empty line between the CR and the LF, which the blank-line check skips.
        const std::size_t end = std::min(rest.find_first_of("\r\n"), rest.size());
        const std::string_view line = Trim(rest.substr(0, end));
        // The min keeps the last line, where end equals the size, from removing past the end.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (line.empty()) {
            continue;
        }
        if (line.front() == '[') {
            if (const std::size_t close = line.rfind(']'); close != std::string_view::npos) {
                // rfind takes the last ']', and the '[' stands at 0, so close is at least 1:
                // "[Home] x" gives close 5 and the name "Home".
                sections_.push_back({Trim(line.substr(1, close - 1)), {}});
                continue;
            }
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            sections_.back().keys.push_back({line, {}});
        } else {
            sections_.back().keys.push_back({TrimEnd(line.substr(0, equals)), TrimStart(line.substr(equals + 1))});
        }
    }
    byName_.resize(sections_.size());
    for (std::size_t i = 0; i < byName_.size(); ++i) {
        byName_[i] = i;
    }
    // Ties go by place, so among equal names the earliest section sorts first.
    std::sort(byName_.begin(), byName_.end(), [&](std::size_t a, std::size_t b) {
        const int order = CompareNames(UpToZero(sections_[a].name), UpToZero(sections_[b].name));
        return order < 0 || (order == 0 && a < b);
    });
}

std::vector<std::string> ProfileText::SectionNames() const {
    std::vector<std::string> names;
    // sections_ always holds the leading section, so size() - 1 cannot wrap.
    names.reserve(sections_.size() - 1);
    for (std::size_t i = 1; i < sections_.size(); ++i) {
        if (const std::string_view name = UpToZero(sections_[i].name); !name.empty()) {
            names.emplace_back(name);
        }
    }
    return names;
}

std::string ProfileText::Value(std::string_view section, std::string_view key) const {
    // The system trims what it is asked for as it trims the file's names; an empty section name finds the lines
    // before any section.
    key = Trim(UpToZero(key));
    section = Trim(UpToZero(section));
    const auto found =
        std::lower_bound(byName_.begin(), byName_.end(), section, [&](std::size_t at, std::string_view wanted) {
            return CompareNames(UpToZero(sections_[at].name), wanted) < 0;
        });
    if (key.empty() || found == byName_.end() || CompareNames(UpToZero(sections_[*found].name), section) != 0) {
        return {};
    }
    // The first section of the name: a later one is never read.
    for (const Key& stored : sections_[*found].keys) {
        if (CompareNames(UpToZero(stored.name), key) == 0) {
            std::string_view value = UpToZero(stored.value);
            // Only a matching pair of quotes is stripped: "\"a b\"" reads as a b, a lone "\""
            // stays as it is, and '' reads as empty.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
                value = value.substr(1, value.size() - 2);
            }
            return std::string(value);
        }
    }
    return {};
}

} // namespace tarnelo
