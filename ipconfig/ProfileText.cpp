#include "ipconfig/ProfileText.h"

#include <algorithm>

namespace tarnelo {

namespace {

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1A';
}

std::string_view TrimStart(std::string_view text) {
    const auto first = std::find_if_not(text.begin(), text.end(), IsBlank);
    return text.substr(static_cast<std::size_t>(first - text.begin()));
}

std::string_view TrimEnd(std::string_view text) {
    const auto last = std::find_if_not(text.rbegin(), text.rend(), IsBlank);
    return text.substr(0, static_cast<std::size_t>(text.rend() - last));
}

std::string_view Trim(std::string_view text) {
    return TrimEnd(TrimStart(text));
}

// The system's strings end at their first zero character.
std::string_view UpToZero(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

char FoldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Folded(std::string_view text) {
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), FoldAscii);
    return folded;
}

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

} // namespace

ProfileText::ProfileText(std::string text) : text_(std::move(text)) {
    sections_.emplace_back();
    std::string_view rest = text_;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find_first_of("\r\n"), rest.size());
        const std::string_view line = Trim(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (line.empty()) {
            continue;
        }
        if (line.front() == '[') {
            if (const std::size_t close = line.rfind(']'); close != std::string_view::npos) {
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
    byName_.reserve(sections_.size());
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        byName_.emplace_back(Folded(UpToZero(sections_[i].name)), i);
    }
    std::sort(byName_.begin(), byName_.end());
}

std::vector<std::string> ProfileText::SectionNames() const {
    std::vector<std::string> names;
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
    const std::string name = Folded(Trim(UpToZero(section)));
    const auto found =
        std::lower_bound(byName_.begin(), byName_.end(), name,
                         [](const auto& entry, const std::string& wanted) { return entry.first < wanted; });
    if (key.empty() || found == byName_.end() || found->first != name) {
        return {};
    }
    // The first section of the name: a later one is never read.
    for (const Key& stored : sections_[found->second].keys) {
        if (SameName(UpToZero(stored.name), key)) {
            std::string_view value = UpToZero(stored.value);
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
                value = value.substr(1, value.size() - 2);
            }
            return std::string(value);
        }
    }
    return {};
}

} // namespace tarnelo
