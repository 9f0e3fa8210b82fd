#include "text/StoredText.h"

#include "text/Function.h"

namespace tarnelo {

StoredText::StoredText(std::string bytes) : bytes_(std::move(bytes)) {
    if (bytes_.starts_with("\xFF\xFE")) {
        encoding_ = Encoding::Utf16LE;
    } else if (bytes_.starts_with("\xFE\xFF")) {
        encoding_ = Encoding::Utf16BE;
    }
    if (encoding_ != Encoding::Ansi) {
        unit_ = 2;
        bom_ = 2;
    }
    // A stray byte after the last whole code unit is no part of a line: left with the last one, it would go in front
    // of the lines a rewrite puts after it and shift every unit of theirs by a byte.
    size_ = bytes_.size() - (bytes_.size() - bom_) % unit_;
    const std::size_t size = size_;
    std::size_t begin = bom_;
    for (std::size_t at = bom_; at < size;) {
        const char16_t c = UnitAt(at);
        if (c != u'\r' && c != u'\n') {
            at += unit_;
            continue;
        }
        const std::size_t ending = at;
        at += unit_;
        if (c == u'\r' && at < size && UnitAt(at) == u'\n') {
            at += unit_;
        }
        lines_.push_back({begin, ending, at});
        begin = at;
    }
    if (begin < size) {
        lines_.push_back({begin, size, size});
    }
}

std::string_view StoredText::LineBytes(std::size_t line) const {
    const Line& stored = lines_.at(line);
    return std::string_view(bytes_).substr(stored.begin, stored.ending - stored.begin);
}

std::string_view StoredText::TextBytes() const {
    return std::string_view(bytes_).substr(bom_, size_ - bom_);
}

std::string StoredText::Rewritten(const std::vector<LineEdit>& edits,
                                  const Function<std::string(const std::string&)>& encode) const {
    std::string out = bytes_.substr(0, bom_);
    bool endsInCr = false; // the last line written ends in CR alone
    for (std::size_t i = 0; i < edits.size(); ++i) {
        if (const auto* kept = std::get_if<std::size_t>(&edits[i])) {
            const Line& line = lines_.at(*kept);
            if (endsInCr && line.begin == line.ending && line.end - line.ending == unit_ &&
                UnitAt(line.ending) == u'\n') {
                // A blank line ending in LF alone after one ending in CR alone: together they would read as one
                // CR LF, and the blank line would be gone. It ends in CR LF instead.
                out += encode("\r\n");
                endsInCr = false;
                continue;
            }
            out.append(bytes_, line.begin, line.end - line.begin);
            endsInCr = line.end - line.ending == unit_ && UnitAt(line.ending) == u'\r';
            if (line.ending == line.end && i + 1 < edits.size()) {
                out += encode("\r\n");
            }
        } else {
            // A new line: the edit holds its text (std::get would check that again, with the library's error).
            out += encode(*std::get_if<std::string>(&edits[i]) + "\r\n");
            endsInCr = false;
        }
    }
    return out + bytes_.substr(size_);
}

std::u16string StoredText::Units(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        units += static_cast<char16_t>(bigEndian ? (first << 8U) | second : (second << 8U) | first);
    }
    return units;
}

std::string StoredText::Bytes(std::u16string_view units, bool bigEndian) {
    std::string bytes;
    for (const char16_t unit : units) {
        const auto high = static_cast<char>(unit >> 8U);
        const auto low = static_cast<char>(unit & 0xFFU);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

bool StoredText::SurrogatesPaired(std::u16string_view units) {
    for (std::size_t at = 0; at < units.size(); ++at) {
        const bool high = units[at] >= 0xD800 && units[at] <= 0xDBFF;
        const bool low = units[at] >= 0xDC00 && units[at] <= 0xDFFF;
        if (low || (high && (at + 1 == units.size() || units[at + 1] < 0xDC00 || units[at + 1] > 0xDFFF))) {
            return false;
        }
        if (high) {
            ++at; // its partner
        }
    }
    return true;
}

char16_t StoredText::UnitAt(std::size_t at) const {
    if (unit_ == 1) {
        return static_cast<unsigned char>(bytes_[at]);
    }
    return Units(std::string_view(bytes_).substr(at, 2), encoding_ == Encoding::Utf16BE)[0];
}

} // namespace tarnelo
