// Profiles carried to another computer through a file of the profile file's own format, and the settings file
// beside the profile file, on the disk.
#include "ipconfig/ProfilePath.h"
#include "ipconfig/ProfileStore.h"
#include "ipconfig/ProfileTransfer.h"
#include "ipconfig/ProgramSettings.h"
#include "platform/win32/PrivateProfile.h"
#include "platform/win32/Utf16.h"
#include "text/StoredText.h"
#include "win32/ProfileFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tarnelo {
namespace {

// The files' names are ASCII: under this Wine, without the host's Korean locale, a rename to a Hangul name fails.
class ProfileTransferTest : public profile_folder::ProfileFolderTest {
protected:
    // Returns the path of `name` inside the test's own folder, narrowed to the string form the
    // stores and transfer calls take.
    std::string In(const wchar_t* name) const { return win32::Narrow((folder_.Get() / name).wstring()); }

    // Reads the file in binary, so line ends and byte-order marks come back untouched; a file that
    // cannot be opened yields an empty string.
    static std::string BytesOf(const std::string& path) {
        std::ifstream in(std::filesystem::path(win32::Widen(path)), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    win32::PrivateProfile file_;
};

// The order here is the order saved, exported and expected back. One name holds Hangul and a
// space, one profile is all defaults, and one keeps an address typed while DHCP was on, so a round
// trip must carry values that are not in use.
const std::vector<NamedProfile> kProfiles = {
    {"사무실 고정", {false, "192.168.0.10", "255.255.255.0", "192.168.0.1", "168.126.63.1", "168.126.63.2"}},
    {"집", {}},
    {"R&D (2)", {true, "typed while DHCP was on", "", "", "", ""}},
};

TEST_F(ProfileTransferTest, ExportThenImportIntoAnEmptyProfileFileGivesBackTheSameProfiles) {
    const struct {
        const char* what;
        // An empty start leaves the profile file to the code page; a UTF-16 LE byte-order mark
        // alone makes the store write UTF-16 LE. The export is expected to keep that encoding.
        std::string start; // what the profile file holds before the profiles are saved into it
        StoredText::Encoding encoding;
    } cases[] = {
        {"ANSI", "", StoredText::Encoding::Ansi},
        {"UTF-16 LE", "\xFF\xFE", StoredText::Encoding::Utf16LE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rewriting the profile file for each case keeps the ANSI case's profiles out of the
        // UTF-16 case.
        WriteBytes(c.start);
        ProfileStore store(file_, Path());
        for (const auto& [name, profile] : kProfiles) {
            store.SaveProfile(name, profile);
        }
        const std::string exported = In(L"exported.ini");
        const std::string empty = In(L"new-pc.ini");
        // Removing the target first means the import creates the file, so every profile counts as
        // added and none as skipped.
        std::filesystem::remove(std::filesystem::path(win32::Widen(empty)));

        ExportProfiles(file_, Path(), store.ReadProfileNames(), exported);
        EXPECT_EQ(StoredText(BytesOf(exported)).TextEncoding(), c.encoding);
        const ProfileMerge merge = ImportProfiles(file_, empty, exported);

        EXPECT_EQ(merge.added, kProfiles);
        const ProfileStore imported(file_, empty);
        std::vector<NamedProfile> back;
        for (const std::string& name : imported.ReadProfileNames()) {
            back.push_back({name, imported.LoadProfile(name)});
        }
        EXPECT_EQ(back, kProfiles);

        // Once more: everything is there already.
        EXPECT_EQ(ImportProfiles(file_, empty, exported).skipped.size(), kProfiles.size());
    }
}

TEST_F(ProfileTransferTest, ASubsetIsExportedInTheOrderGiven) {
    ProfileStore store(file_, Path());
    for (const auto& [name, profile] : kProfiles) {
        store.SaveProfile(name, profile);
    }
    const std::string exported = In(L"part.ini");
    // Given in the reverse of the saved order, to show that the export follows the list and not
    // the profile file.
    ExportProfiles(file_, Path(), {"R&D (2)", "사무실 고정"}, exported);

    const ProfileStore read(file_, exported);
    EXPECT_EQ(read.ReadProfileNames(), (std::vector<std::string>{"R&D (2)", "사무실 고정"}));
    EXPECT_EQ(read.LoadProfile("사무실 고정"), kProfiles[0].profile);
}

TEST_F(ProfileTransferTest, TheSettingsFileNeverAppearsAsAProfile) {
    const std::string executable = In(L"IP.Tarnelo.exe");
    // The settings file must stand in the same folder as this profile file, yet stay apart from
    // it.
    ASSERT_EQ(ProfilePathFor(executable), Path());
    ProfileStore store(file_, Path());
    store.SaveProfile("집", Profile{});

    SettingsStore settings(file_, SettingsPathFor(executable));
    // The first read, before any settings file exists, must still succeed.
    ASSERT_TRUE(settings.Read());
    ASSERT_TRUE(settings.Write({"이더넷 2", {"집", "사무실 고정"}}));

    EXPECT_EQ(store.ReadProfileNames(), std::vector<std::string>{"집"});
    EXPECT_EQ(SettingsStore(file_, SettingsPathFor(executable)).Read(),
              (ProgramSettings{"이더넷 2", {"집", "사무실 고정"}}));
}

} // namespace
} // namespace tarnelo
