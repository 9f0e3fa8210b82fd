#pragma once

#include "platform/PrivateProfile.h"

#include <string>
#include <vector>

namespace tarnelo::win32 {

// IPrivateProfile over GetPrivateProfile*W / WritePrivateProfile*W. A save rewrites the file itself, since the
// system's writes drop the comments and blank lines of a section or are not whole-or-nothing.
class PrivateProfile final : public IPrivateProfile {
public:
    ProfileFileContent ReadFile(const std::string& path) const override;
    std::optional<std::string> ReadProblem(const std::string& path) const override;
    std::vector<std::string> SectionNames(const std::string& path) const override;
    std::string ReadString(const std::string& path, const std::string& section, const std::string& key) const override;
    bool RewriteLines(const std::string& path,
                      const std::function<std::vector<LineEdit>(const std::vector<std::string>&)>& edit) override;
    bool EraseSection(const std::string& path, const std::string& section) override;
    bool CanStore(const std::string& text) const override;
};

} // namespace tarnelo::win32
