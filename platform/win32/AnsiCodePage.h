#pragma once

#include "platform/AnsiCodePage.h"

#include <string>
#include <string_view>

namespace tarnelo::win32 {

// UTF-8 text to and from the system's ANSI code page (CP_ACP), for the byte-oriented APIs that know no other.
std::string ToAnsi(std::string_view utf8);
std::string FromAnsi(std::string_view ansi);

class AnsiCodePage final : public IAnsiCodePage {
public:
    std::string UpperCase(const std::string& utf8) override;
    std::string ToAnsi(const std::string& utf8) override { return win32::ToAnsi(utf8); }
    std::string FromAnsi(const std::string& ansi) override { return win32::FromAnsi(ansi); }
};

} // namespace tarnelo::win32
