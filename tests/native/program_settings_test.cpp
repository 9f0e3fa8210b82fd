#include "ipconfig/ProfilePath.h"
#include "ipconfig/ProgramSettings.h"
#include "ipconfig/RecentProfiles.h"

#include "native/ProfileFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnelo {
namespace {

using profile_fakes::FakePrivateProfile;
using Names = std::vector<std::string>;

TEST(RecentProfilesTest, PutsTheLastUsedFirstOnceAndKeepsAtMostSoMany) {
    const struct {
        const char* what;
        Names recent;
        const char* used;
        std::size_t kept;
        Names expected;
    } cases[] = {
        {"the first", {}, "집", 3, {"집"}},
        {"a new one goes first", {"집", "사무실"}, "Lab", 3, {"Lab", "집", "사무실"}},
        {"one used before moves up, in its new spelling", {"집", "Lab", "사무실"}, "LAB", 3, {"LAB", "집", "사무실"}},
        {"the oldest falls off", {"a", "b", "c"}, "d", 3, {"d", "a", "b"}},
        {"repeats and empty entries of a hand-edited list go", {"a", "", "A", "b"}, "c", 8, {"c", "a", "b"}},
        {"an empty name is not recorded", {"a"}, "", 3, {"a"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithRecentProfile(c.recent, c.used, c.kept), c.expected) << c.what;
    }
}

TEST(RecentProfilesTest, ShowsOnlyProfilesThatStillExistSpelledAsTheListSpellsThem) {
    const Names profiles = {"Office", "집", "Lab"};
    EXPECT_EQ(ShownRecentProfiles({"lab", "지워진 것", "OFFICE", "Lab"}, profiles), (Names{"Lab", "Office"}));
    EXPECT_EQ(ShownRecentProfiles({}, profiles), Names{});
}

TEST(SettingsPathForTest, IsNeverTheProfileFile) {
    for (const char* exe : {R"(C:\Tools\IPTarnelo.exe)", R"(C:\Tools.v2\IPTarnelo)", "IPTarnelo.settings.exe"}) {
        const std::string settings = SettingsPathFor(exe);
        EXPECT_NE(settings, ProfilePathFor(exe)) << exe;
        EXPECT_TRUE(settings.ends_with(".settings.ini")) << exe;
    }
    EXPECT_EQ(SettingsPathFor(R"(C:\Tools\IPTarnelo.exe)"), R"(C:\Tools\IPTarnelo.settings.ini)");
}

constexpr const char* kPath = R"(C:\Tools\IPTarnelo.settings.ini)";

TEST(SettingsStoreTest, ReadsBackWhatItWrote) {
    FakePrivateProfile file;
    SettingsStore store(file, kPath);
    ASSERT_EQ(store.Read(), ProgramSettings{}) << "no file yet: empty settings";

    const ProgramSettings settings{"이더넷 2", {"집", "Office"}};
    ASSERT_TRUE(store.Write(settings));
    EXPECT_EQ(SettingsStore(file, kPath).Read(), settings);

    // A shorter list leaves no entry of the longer one behind.
    ASSERT_TRUE(store.Write({"이더넷 2", {"Lab"}}));
    EXPECT_EQ(SettingsStore(file, kPath).Read(), (ProgramSettings{"이더넷 2", {"Lab"}}));
}

TEST(SettingsStoreTest, AFileThatCouldNotBeReadIsNeverWrittenOver) {
    const struct {
        const char* what;
        std::function<void(FakePrivateProfile&)> arrange;
        const char* problem; // its start
    } cases[] = {
        {"held by another program", [](FakePrivateProfile& f) { f.readProblem = "잠김"; },
         "설정 파일을 읽을 수 없습니다.\n"},
        {"saved as UTF-8", [](FakePrivateProfile& f) { f.bytes[kPath] = "[IPTarnelo]\r\nRecent1=사무실\r\n"; },
         "설정 파일이 UTF-8로 저장되어 있어"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakePrivateProfile file;
        file.files[kPath] = {{"IPTarnelo", {{"LastConnection", "LAN"}, {"Recent1", "Office"}}}};
        c.arrange(file);
        SettingsStore store(file, kPath);

        EXPECT_EQ(store.Read(), std::nullopt);
        EXPECT_TRUE(store.Problem().starts_with(c.problem)) << store.Problem();

        file.readProblem.reset(); // the file comes free; what was not read is still not written
        EXPECT_FALSE(store.Write({"Wi-Fi", {}}));
        EXPECT_EQ(file.writes, 0);
    }
}

TEST(SettingsStoreTest, WritesNothingBeforeItHasRead) {
    FakePrivateProfile file;
    SettingsStore store(file, kPath);
    EXPECT_FALSE(store.Write({"LAN", {}}));
    EXPECT_EQ(file.writes, 0);
}

} // namespace
} // namespace tarnelo
