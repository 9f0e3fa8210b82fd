#pragma once

#include "platform/PrivateProfile.h"
#include "text/Function.h"

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarnelo::win32 {

// The steps of a save that reach the disk. A test hands in its own to make one of them fail.
struct SaveSteps {
    bool (*write)(HANDLE file, std::string_view bytes);
    bool (*flush)(HANDLE file);
    // Puts `replacement` in the place of `replaced`; on failure the last error says why.
    bool (*replace)(const wchar_t* replaced, const wchar_t* replacement);

    static SaveSteps System();
};

// IPrivateProfile over GetPrivateProfile*W / WritePrivateProfile*W. A save writes the whole new file beside the old
// one, flushes it to the disk and puts it in the old one's place in one step, since the system's writes drop the
// comments and blank lines of a section, and no write into the file itself survives a crash or a power cut half
// done.
class PrivateProfile final : public IPrivateProfile {
public:
    // With the system's steps. Out of the line, as the rest: the program makes one in fifteen places.
    PrivateProfile();
    explicit PrivateProfile(SaveSteps steps);

    ProfileFileContent ReadFile(const std::string& path) const override;
    std::optional<std::string> DecodeText(const std::string& bytes) const override;
    std::optional<std::string> ReadProblem(const std::string& path) const override;
    std::vector<std::string> SectionNames(const std::string& path) const override;
    std::string ReadString(const std::string& path, const std::string& section, const std::string& key) const override;
    bool RewriteLines(const std::string& path,
                      const Function<std::vector<LineEdit>(const std::vector<std::string>&)>& edit) override;
    bool WriteNewFile(const std::string& path, const std::vector<std::string>& lines,
                      StoredText::Encoding encoding) override;
    bool EraseSection(const std::string& path, const std::string& section) override;
    bool CanStore(const std::string& text) const override;
    WriteFailure LastWriteFailure() const override;

private:
    bool Rewrite(const std::string& path, const Function<std::vector<LineEdit>(const std::vector<std::string>&)>& edit);
    bool WriteNew(const std::string& path, const std::vector<std::string>& lines, StoredText::Encoding encoding);
    // Keeps why a write failed, from the last error its calls left (they keep the code of the one that failed).
    bool Written(bool written);

    SaveSteps steps_;
    WriteFailure writeFailure_;
};

// Removes what saves of files in the folder of `path` left when they ended before their replace (killed, or the
// power went): their new files, "ipt*.tmp", that no process holds. A save does this itself before it writes; the
// program does it once at its start. Answers how many went.
std::size_t RemoveLeftoverSaveFiles(const std::string& path);

} // namespace tarnelo::win32
