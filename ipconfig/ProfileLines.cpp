/*
 * Produces the edits that rewrite one section of the profile file: a kept line is an edit holding
 * its index, and a written key is an edit holding new text. One pass over the lines tracks whether
 * the target section is open, which of our keys are already written, and insertAt, the place where
 * the missing ones will go.
 */
#include "ipconfig/ProfileLines.h"

#include <algorithm>
#include <optional>

namespace tarnelo {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    // A non-blank character exists, so the last one is at or after first; " ab " gives first 1 and
    // length 2 - 1 + 1 = 2.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Only A to Z fold, so bytes of non-ASCII characters must match exactly.
char FoldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

// The section a "[name]" line opens (up to its last "]", blanks trimmed), or nothing for any other line.
std::optional<std::string_view> SectionOf(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') {
        return std::nullopt;
    }
    line.remove_prefix(1);
    // With no "]", rfind gives npos and the rest of the line is the name; "[ a ] x" gives "a".
    return Trim(line.substr(0, line.rfind(']')));
}

// The key a line names (blanks around it do not count); nothing for a comment or a blank line.
std::optional<std::string_view> KeyOf(std::string_view line) {
    // A line with no "=" is all key, so it too is replaced when it names one of ours.
    const std::string_view key = Trim(line.substr(0, line.find('=')));
    if (key.empty() || key.front() == ';') {
        return std::nullopt;
    }
    return key;
}

} // namespace

std::vector<LineEdit> WriteKeysIntoLines(const std::vector<std::string>& lines, std::string_view section,
                                         const std::vector<std::pair<std::string, std::string>>& keys) {
    const auto newLine = [&](std::size_t key) { return LineEdit(keys[key].first + '=' + keys[key].second); };
    std::vector<LineEdit> edits;
    std::vector<bool> written(keys.size(), false);
    bool inSection = false;
    bool found = false;
    std::size_t insertAt = 0; // in edits: after the section's last non-blank line
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const auto name = SectionOf(lines[i])) {
            // Only the first section of the name is ours; a later header of the same name closes
            // it, and its lines pass through unchanged.
            inSection = !found && SameName(*name, section);
            found = found || inSection;
            edits.emplace_back(i);
            if (inSection) {
                insertAt = edits.size();
            }
            continue;
        }
        if (!inSection) {
            edits.emplace_back(i);
            continue;
        }
        const auto key = KeyOf(lines[i]);
        const auto ours =
            !key ? keys.end()
                 : std::ranges::find_if(keys, [&](const auto& entry) { return SameName(*key, entry.first); });
        if (ours == keys.end()) {
            edits.emplace_back(i);
        } else if (const auto index = static_cast<std::size_t>(ours - keys.begin()); !written[index]) {
            written[index] = true;
            edits.push_back(newLine(index));
        } else {
            continue; // a repeat of a key of ours
        }
        // Only non-blank lines move insertAt, so blank lines that end the section stay after the
        // added keys.
        if (!Trim(lines[i]).empty()) {
            insertAt = edits.size();
        }
    }
    std::vector<LineEdit> missing;
    if (!found) {
        insertAt = edits.size();
        missing.emplace_back("[" + std::string(section) + "]");
    }
    for (std::size_t key = 0; key < keys.size(); ++key) {
        if (!written[key]) {
            missing.push_back(newLine(key));
        }
    }
    edits.insert(edits.begin() + static_cast<std::ptrdiff_t>(insertAt), missing.begin(), missing.end());
    return edits;
}

} // namespace tarnelo
