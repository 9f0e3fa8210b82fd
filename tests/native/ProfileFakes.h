#pragma once

// In-memory stand-ins for the profile file and the first tab, for the tests of the profile code.

#include "ipconfig/ProfileView.h"
#include "platform/Dialogs.h"
#include "platform/PrivateProfile.h"
#include "text/Function.h"
#include "text/StoredText.h"
#include "text/ToolOutput.h"
#include "text/Utf8.h"

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarnelo::profile_fakes {

inline bool SameText(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return fold(x) == fold(y);
    });
}

// An INI file per path, matched case-blind like the system's. Writes can be refused as a whole.
class FakePrivateProfile final : public IPrivateProfile {
public:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> keys;
        bool operator==(const Section&) const = default;
    };
    using File = std::vector<Section>;

    std::map<std::string, File> files;
    std::map<std::string, std::string> bytes; // what ReadFile finds, where a test sets it; else the sections
    std::optional<std::string> readProblem;   // every file is held by another program
    bool refuseWrites = false;
    WriteFailure writeFailure;           // why a refused write failed, as the system would say
    std::vector<std::string> unstorable; // characters the "code page" cannot hold
    int writes = 0;

    WriteFailure LastWriteFailure() const override { return writeFailure; }

    ProfileFileContent ReadFile(const std::string& path) const override {
        if (readProblem) {
            return {ProfileFileContent::State::Unreadable, {}, *readProblem};
        }
        if (const auto found = bytes.find(path); found != bytes.end()) {
            return {ProfileFileContent::State::Read, found->second, {}};
        }
        if (!files.contains(path)) {
            return {};
        }
        std::string text;
        for (const std::string& line : LinesOf(path)) {
            text += line + "\r\n";
        }
        return {ProfileFileContent::State::Read, AsStored(text), {}};
    }

    // The "code page" is UTF-8; UTF-16 in either byte order after its byte-order mark.
    std::optional<std::string> DecodeText(const std::string& bytes) const override {
        const StoredText text(bytes);
        if (text.TextEncoding() == StoredText::Encoding::Ansi) {
            return std::string(text.TextBytes());
        }
        const std::u16string units =
            StoredText::Units(text.TextBytes(), text.TextEncoding() == StoredText::Encoding::Utf16BE);
        if (!StoredText::SurrogatesPaired(units)) {
            return std::nullopt;
        }
        return Utf16LeToUtf8(StoredText::Bytes(units, false));
    }

    std::optional<std::string> ReadProblem(const std::string&) const override { return readProblem; }

    // As the system's functions do, a file that cannot be read answers like an empty one.
    std::vector<std::string> SectionNames(const std::string& path) const override {
        if (readProblem) {
            return {};
        }
        std::vector<std::string> names;
        if (const auto file = files.find(path); file != files.end()) {
            for (const Section& section : file->second) {
                names.push_back(section.name);
            }
        }
        return names;
    }

    std::string ReadString(const std::string& path, const std::string& section, const std::string& key) const override {
        if (readProblem) {
            return {};
        }
        if (const Section* found = Find(path, section)) {
            for (const auto& [name, value] : found->keys) {
                if (SameText(name, key)) {
                    return value;
                }
            }
        }
        return {};
    }

    bool RewriteLines(const std::string& path,
                      const Function<std::vector<LineEdit>(const std::vector<std::string>&)>& edit) override {
        if (refuseWrites || readProblem) {
            return false;
        }
        ++writes;
        // A file a test gave as bytes is rewritten as bytes too (its lines taken as UTF-8), so that the test sees
        // what a save keeps byte for byte; its sections are read from the new lines.
        if (const auto stored = bytes.find(path); stored != bytes.end()) {
            const StoredText text(stored->second);
            std::vector<std::string> lines;
            for (std::size_t i = 0; i < text.LineCount(); ++i) {
                lines.emplace_back(text.LineBytes(i));
            }
            const std::vector<LineEdit> edits = edit(lines);
            stored->second = text.Rewritten(edits, [](const std::string& line) { return line; });
            files[path] = Parsed(lines, edits);
            return true;
        }
        const std::vector<std::string> lines = LinesOf(path);
        files[path] = Parsed(lines, edit(lines));
        return true;
    }

    // The lines and their encoding of every file WriteNewFile wrote.
    std::map<std::string, std::pair<std::vector<std::string>, StoredText::Encoding>> written;

    bool WriteNewFile(const std::string& path, const std::vector<std::string>& lines,
                      StoredText::Encoding encoding) override {
        if (refuseWrites) {
            return false;
        }
        ++writes;
        written[path] = {lines, encoding};
        std::vector<LineEdit> edits(lines.begin(), lines.end());
        files[path] = Parsed({}, edits);
        bytes.erase(path);
        return true;
    }

    bool EraseSection(const std::string& path, const std::string& section) override {
        if (refuseWrites) {
            return false;
        }
        ++writes;
        File& file = files[path];
        if (const auto found = FindIn(file, section); found != file.end()) {
            file.erase(found);
        }
        return true;
    }

    bool CanStore(const std::string& text) const override {
        return std::none_of(unstorable.begin(), unstorable.end(),
                            [&](const std::string& c) { return text.find(c) != std::string::npos; });
    }

private:
    // ASCII as it is; other text as the system stores what its code page may not hold, in UTF-16 LE after its
    // byte-order mark (as UTF-8 it would be a file the program refuses to write).
    static std::string AsStored(const std::string& text) {
        if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) {
            return text;
        }
        std::u16string units;
        for (std::size_t at = 0; at < text.size();) {
            const utf8::CodePoint c = utf8::DecodeAt(text, at);
            at += c.length;
            if (c.value >= 0x10000) {
                units += static_cast<char16_t>(0xD800 + ((c.value - 0x10000) >> 10U));
                units += static_cast<char16_t>(0xDC00 + ((c.value - 0x10000) & 0x3FFU));
            } else {
                units += static_cast<char16_t>(c.value);
            }
        }
        return "\xFF\xFE" + StoredText::Bytes(units, false);
    }

    static File Parsed(const std::vector<std::string>& lines, const std::vector<LineEdit>& edits) {
        File parsed;
        for (const LineEdit& line : edits) {
            const std::string text = line.index() == 0 ? lines.at(std::get<0>(line)) : std::get<1>(line);
            if (text.starts_with('[')) {
                parsed.push_back(Section{text.substr(1, text.size() - 2), {}});
            } else if (const std::size_t equals = text.find('=');
                       equals != std::string::npos && !text.starts_with(';') && !parsed.empty()) {
                parsed.back().keys.emplace_back(text.substr(0, equals), text.substr(equals + 1));
            }
        }
        return parsed;
    }

    std::vector<std::string> LinesOf(const std::string& path) const {
        std::vector<std::string> lines;
        if (const auto file = files.find(path); file != files.end()) {
            for (const Section& section : file->second) {
                lines.push_back("[" + section.name + "]");
                for (const auto& [name, value] : section.keys) {
                    lines.push_back(name + '=' + value);
                }
            }
        }
        return lines;
    }

    static File::iterator FindIn(File& file, const std::string& section) {
        return std::find_if(file.begin(), file.end(), [&](const Section& s) { return SameText(s.name, section); });
    }

    const Section* Find(const std::string& path, const std::string& section) const {
        const auto file = files.find(path);
        if (file == files.end()) {
            return nullptr;
        }
        const auto found = std::find_if(file->second.begin(), file->second.end(),
                                        [&](const Section& s) { return SameText(s.name, section); });
        return found == file->second.end() ? nullptr : &*found;
    }
};

// The first tab's controls. Every change is logged, so the tests can see the order of the steps.
class FakeProfileView final : public IProfileView {
public:
    std::vector<std::string> profiles;
    int profileIndex = -1;
    bool autoChecked = false;
    std::array<std::string, 5> fields;
    std::vector<std::string> connections;
    int connectionIndex = -1;
    std::vector<std::string> log;

    void SetProfileItems(const std::vector<std::string>& names) override {
        profiles = names;
        profileIndex = -1;
    }
    int ProfileCount() const override { return static_cast<int>(profiles.size()); }
    std::string ProfileItem(int index) const override { return profiles.at(static_cast<std::size_t>(index)); }
    int ProfileIndex() const override { return profileIndex; }
    void SetProfileIndex(int index) override { profileIndex = index; }
    int FindProfile(const std::string& name) const override {
        for (std::size_t i = 0; i < profiles.size(); ++i) {
            if (SameText(profiles[i], name)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    bool AutoChecked() const override { return autoChecked; }
    void SetAutoChecked(bool checked) override {
        autoChecked = checked;
        log.push_back(checked ? "check" : "uncheck");
    }
    std::string FieldText(AddressField field) const override { return fields.at(static_cast<std::size_t>(field)); }
    void SetFieldText(AddressField field, const std::string& text) override {
        fields.at(static_cast<std::size_t>(field)) = text;
        log.push_back(std::to_string(static_cast<int>(field)) + "=" + text);
    }
    void SetConnectionItems(const std::vector<std::string>& names) override {
        connections = names;
        connectionIndex = -1;
    }
    int ConnectionCount() const override { return static_cast<int>(connections.size()); }
    void SetConnectionIndex(int index) override { connectionIndex = index; }
    std::string ConnectionText() const override {
        return connectionIndex < 0 ? std::string() : connections.at(static_cast<std::size_t>(connectionIndex));
    }
};

class FakeDialogs final : public IDialogs {
public:
    struct Input {
        std::string caption, prompt, defaultText;
        std::size_t maxLength;
        bool operator==(const Input&) const = default;
    };
    std::deque<std::string> answers; // what the user types; Cancel gives the default text back
    std::vector<Input> inputs;
    std::vector<std::string> messages;
    std::vector<std::string> errors;

    std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultText,
                         std::size_t maxLength) override {
        inputs.push_back({caption, prompt, defaultText, maxLength});
        if (answers.empty()) {
            return defaultText;
        }
        std::string answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ShowError(const std::string& text) override { errors.push_back(text); }
};

} // namespace tarnelo::profile_fakes
