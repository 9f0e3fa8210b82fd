#pragma once

#include <string>

namespace tarnelo {

// The system's ANSI code page and locale, for the byte-oriented NetBIOS names.
class IAnsiCodePage {
public:
    // Upper case by the user's locale; the text keeps its length in characters.
    virtual std::string UpperCase(const std::string& utf8) = 0;
    // UTF-8 text to bytes of the ANSI code page; characters without a form there become the code page's default.
    virtual std::string ToAnsi(const std::string& utf8) = 0;
    // Bytes of the ANSI code page to UTF-8.
    virtual std::string FromAnsi(const std::string& ansi) = 0;

protected:
    // Implementations are used through it, never owned or deleted through it: no virtual destructor.
    ~IAnsiCodePage() = default;
};

} // namespace tarnelo
