#pragma once

#include "platform/PrivateProfile.h"

#include <string>
#include <vector>

namespace tarnelo::win32 {

// IPrivateProfile over GetPrivateProfile*W / WritePrivateProfile*W.
class PrivateProfile final : public IPrivateProfile {
public:
    std::vector<std::string> SectionNames(const std::string& path) const override;
    std::string ReadString(const std::string& path, const std::string& section, const std::string& key) const override;
    std::vector<std::string> SectionLines(const std::string& path, const std::string& section) const override;
    bool WriteSection(const std::string& path, const std::string& section,
                      const std::vector<std::string>& lines) override;
    bool EraseSection(const std::string& path, const std::string& section) override;
    bool CanStore(const std::string& text) const override;
};

} // namespace tarnelo::win32
