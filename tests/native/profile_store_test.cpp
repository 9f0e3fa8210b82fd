#include "ipconfig/ProfileName.h"
#include "ipconfig/ProfilePath.h"
#include "ipconfig/ProfileStore.h"
#include "text/Failure.h"

#include "native/ProfileFakes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace tarnelo {
namespace {

using profile_fakes::FakePrivateProfile;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Keys = std::vector<std::pair<std::string, std::string>>;

TEST(ReadUseDHCPTest, ReadsTheStoredTextAsAnInteger) {
    const struct {
        const char* stored;
        bool expected;
    } cases[] = {
        {"1", true},
        {"2", true},
        {"-1", true},
        {"0x10", true},
        {"0", false},
        {"0x0", false},
        {"0X0", false},
        {"-0", false},
        {"+0", false},
        {"000", false},
        {"0x00000000000", false},
        {"+5", true},
        // No integer: the default, true.
        {"", true},
        {"true", true},
        {"false", true},
        {"yes", true},
        {"0x", true},
        {"0X", true},
        {"0x-1", true},
        {"-0x0", true},
        {"0xg", true},
        {"0 ", true},
        {"+", true},
        {"-", true},
        {"1.0", true},
        {"0.0", true},
        {"$0", true},
        // Out of range is no integer either, and must not wrap round to 0.
        {"0x100000000", true},
        {"0xFFFFFFFF", true},
        {"4294967296", true},
        {"-2147483649", true},
        {"2147483647", true},
        {"-2147483648", true},
        {"18446744073709551616", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadUseDHCP(c.stored), c.expected) << '"' << c.stored << '"';
    }
}

TEST(ProfilePathForTest, ReplacesTheFileNamesExtension) {
    const struct {
        const char* executable;
        const char* expected;
    } cases[] = {
        {R"(C:\Tools\IPTarnelo.exe)", R"(C:\Tools\IPTarnelo.ini)"},
        {R"(C:\Tools\IP.Tarnelo.exe)", R"(C:\Tools\IP.Tarnelo.ini)"},
        {R"(C:\Tools.v2\IPTarnelo)", R"(C:\Tools.v2\IPTarnelo.ini)"},
        {R"(C:\Tools.v2/IPTarnelo)", R"(C:\Tools.v2/IPTarnelo.ini)"},
        {R"(C:\Tools\IPTarnelo.)", R"(C:\Tools\IPTarnelo.ini)"},
        {R"(\\server\share.d\도구.exe)", R"(\\server\share.d\도구.ini)"},
        {"C:IPTarnelo", "C:IPTarnelo.ini"},
        {"IPTarnelo.EXE", "IPTarnelo.ini"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProfilePathFor(c.executable), c.expected) << c.executable;
    }
}

TEST(FindProfileNameProblemTest, RefusesWhatASectionLineCannotHold) {
    const struct {
        std::string name;
        std::optional<ProfileNameProblem> expected;
    } cases[] = {
        {"사무실", std::nullopt},
        {"집 (무선)", std::nullopt},
        {"[lab", std::nullopt},
        {"a=b;c", std::nullopt},
        {"a\nb", ProfileNameProblem::LineBreak},
        {"a\rb", ProfileNameProblem::LineBreak},
        {"a\r\n", ProfileNameProblem::LineBreak},
        {std::string("a\0b", 3), ProfileNameProblem::Nul},
        {"a]b", ProfileNameProblem::ClosingBracket},
        {"]", ProfileNameProblem::ClosingBracket},
        {" a", ProfileNameProblem::SurroundingBlank},
        {"a ", ProfileNameProblem::SurroundingBlank},
        {"\ta", ProfileNameProblem::SurroundingBlank},
        {"   ", ProfileNameProblem::SurroundingBlank},
        {"a\x1a", ProfileNameProblem::SurroundingBlank},
        {"\va", ProfileNameProblem::SurroundingBlank},
        {"a\f", ProfileNameProblem::SurroundingBlank},
        // The system keeps other spaces: ideographic, no-break.
        {"\xe3\x80\x80사무실", std::nullopt},
        {"사무실\xc2\xa0", std::nullopt},
        {"a b", std::nullopt},
        {"사\xe3\x80\x80무", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindProfileNameProblem(c.name), c.expected) << '"' << c.name << '"';
        if (c.expected) {
            EXPECT_FALSE(ProfileNameMessage(*c.expected).empty());
        }
    }
}

class ProfileStoreTest : public ::testing::Test {
protected:
    static constexpr const char* kPath = R"(C:\Tools\IPTarnelo.ini)";

    FakePrivateProfile::File& File() { return file.files[kPath]; }

    FakePrivateProfile file;
    ProfileStore store{file, kPath};
};

TEST_F(ProfileStoreTest, ListsSectionsInFileOrder) {
    File() = {{"회사", {}}, {"Home", {}}, {"b", {}}, {"A", {}}};

    EXPECT_THAT(store.ReadProfileNames(), ElementsAre("회사", "Home", "b", "A"));
}

TEST_F(ProfileStoreTest, MissingFileHasNoProfilesAndLoadsDefaults) {
    EXPECT_THAT(store.ReadProfileNames(), IsEmpty());
    EXPECT_EQ(store.LoadProfile("Home"), Profile{});
    EXPECT_TRUE(Profile{}.UseDHCP);
}

TEST_F(ProfileStoreTest, LoadsTheSectionWhateverTheLetterCase) {
    File() = {{"Office",
               {{"usedhcp", "0"},
                {"IPADDRESS", "10.0.0.7"},
                {"SubnetMask", "255.0.0.0"},
                {"Gateway", "10.0.0.1"},
                {"PrimaryDNS", "10.0.0.2"},
                {"SecondaryDNS", "any text"}}}};

    const Profile expected{false, "10.0.0.7", "255.0.0.0", "10.0.0.1", "10.0.0.2", "any text"};
    EXPECT_EQ(store.LoadProfile("OFFICE"), expected);
}

// One read of the file gives every profile as LoadProfile gives it, in the order and with the names of the list.
TEST_F(ProfileStoreTest, LoadAllProfilesGivesWhatLoadProfileGivesForEveryName) {
    File() = {{"Office",
               {{"usedhcp", "0"},
                {"IPADDRESS", "10.0.0.7"},
                {"SubnetMask", "255.0.0.0"},
                {"Gateway", "10.0.0.1"},
                {"PrimaryDNS", "10.0.0.2"},
                {"SecondaryDNS", "any text"}}},
              {"사무실", {{"Gateway", "게이트웨이"}, {"UseDHCP", "0x0"}}},
              {"Home", {}},
              {"office", {{"UseDHCP", "1"}}}};

    std::vector<std::pair<std::string, Profile>> expected;
    for (const std::string& name : store.ReadProfileNames()) {
        expected.emplace_back(name, store.LoadProfile(name));
    }
    EXPECT_EQ(store.LoadAllProfiles(), expected);
    EXPECT_EQ(expected.size(), 4u);
    EXPECT_EQ(expected[3].second, expected[0].second) << "a name twice reads the first section";
}

TEST_F(ProfileStoreTest, LoadAllProfilesOfAMissingFileIsEmpty) {
    EXPECT_THAT(store.LoadAllProfiles(), IsEmpty());
}

// Wine reads UTF-8 after its byte-order mark as UTF-8, Windows as the code page; a name in UTF-16 with a surrogate
// that lacks its partner does not come through UTF-8 as it is. For such a file the system's own reads answer, a
// profile at a time.
TEST_F(ProfileStoreTest, AFileUtf8CannotCarryIsLoadedThroughTheSystemsReads) {
    File() = {{"사무실", {{"UseDHCP", "0"}}}};
    for (const std::string bytes : {std::string("\xEF\xBB\xBF[Elsewhere]\r\nUseDHCP=0\r\n"),
                                    std::string("\xFF\xFE[\0a\0\0\xD8]\0\r\0\n\0", 14)}) {
        file.bytes[kPath] = bytes;
        EXPECT_EQ(store.LoadAllProfiles(),
                  (std::vector<std::pair<std::string, Profile>>{{"사무실", Profile{false, "", "", "", "", ""}}}));
    }

    // Without the mark it is read as the code page (the fake's is UTF-8), from its own text.
    file.bytes[kPath] = "[Read]\r\nUseDHCP=0\r\n[\xEC\x82\xAC]\r\n";
    EXPECT_EQ(store.LoadAllProfiles(), (std::vector<std::pair<std::string, Profile>>{
                                           {"Read", Profile{false, "", "", "", "", ""}}, {"\xEC\x82\xAC", Profile{}}}));
}

TEST_F(ProfileStoreTest, MissingKeysLoadAsDefaults) {
    File() = {{"Partial", {{"Gateway", "10.0.0.1"}}}};

    EXPECT_EQ(store.LoadProfile("Partial"), (Profile{true, "", "", "10.0.0.1", "", ""}));
}

TEST_F(ProfileStoreTest, SaveWritesANewSectionAtTheEndWithSixKeysInOrder) {
    File() = {{"First", {{"UseDHCP", "1"}}}};

    store.SaveProfile("New", Profile{false, "192.168.0.10", "255.255.255.0", "", "168.126.63.1", ""});

    EXPECT_EQ(file.writes, 1);
    EXPECT_THAT(store.ReadProfileNames(), ElementsAre("First", "New"));
    EXPECT_EQ(File()[1].keys, (Keys{{"UseDHCP", "0"},
                                    {"IPAddress", "192.168.0.10"},
                                    {"SubnetMask", "255.255.255.0"},
                                    {"Gateway", ""},
                                    {"PrimaryDNS", "168.126.63.1"},
                                    {"SecondaryDNS", ""}}));
}

TEST_F(ProfileStoreTest, SaveReplacesOurKeysInPlaceAndKeepsOthers) {
    File() = {{"Office", {{"Comment", "by hand"}, {"gateway", "old"}, {"usedhcp", "yes"}, {"UseDHCP", "stale"}}},
              {"Other", {{"UseDHCP", "0"}}}};

    store.SaveProfile("office", Profile{true, "a", "b", "c", "d", "e"});

    EXPECT_EQ(file.writes, 1);
    EXPECT_EQ(File()[0].keys, (Keys{{"Comment", "by hand"},
                                    {"Gateway", "c"},
                                    {"UseDHCP", "1"},
                                    {"IPAddress", "a"},
                                    {"SubnetMask", "b"},
                                    {"PrimaryDNS", "d"},
                                    {"SecondaryDNS", "e"}}));
    EXPECT_EQ(File()[1].keys, (Keys{{"UseDHCP", "0"}}));
    EXPECT_EQ(store.LoadProfile("Office"), (Profile{true, "a", "b", "c", "d", "e"}));
}

TEST_F(ProfileStoreTest, SavedProfileLoadsBackAsTyped) {
    const Profile typed{true, "10.0.0.1", "mask?", "게이트웨이", "", "=x="};
    store.SaveProfile("Round", typed);

    EXPECT_EQ(store.LoadProfile("ROUND"), typed);
}

TEST_F(ProfileStoreTest, RefusedWritesRaiseNamingTheFileAndChangeNothing) {
    File() = {{"Office", {{"UseDHCP", "0"}}}};
    const auto before = file.files;
    file.refuseWrites = true;
    const std::string message = std::string("프로파일 파일에 저장할 수 없습니다.\n") + kPath + "\n\n다시 시도하십시오.";

    const auto expectRefused = [&](const auto& operation) {
        try {
            operation();
            ADD_FAILURE() << "no exception";
        } catch (const Failure& error) {
            EXPECT_EQ(error.what(), message);
        }
        EXPECT_EQ(file.files, before);
    };
    expectRefused([&] { store.SaveProfile("Office", Profile{}); });
    expectRefused([&] { store.SaveProfile("New", Profile{}); });
    expectRefused([&] { store.EraseProfile("Office"); });
}

TEST_F(ProfileStoreTest, EraseRemovesTheSectionAndKeepsTheOthersInOrder) {
    File() = {{"A", {}}, {"B", {{"UseDHCP", "0"}}}, {"C", {}}};

    store.EraseProfile("b");

    EXPECT_THAT(store.ReadProfileNames(), ElementsAre("A", "C"));
    EXPECT_EQ(store.LoadProfile("B"), Profile{});
}

TEST_F(ProfileStoreTest, NameRefusalCoversTextRulesAndTheCodePage) {
    file.unstorable = {"€"};

    EXPECT_EQ(store.NameRefusal("사무실"), std::nullopt);
    EXPECT_EQ(store.NameRefusal("a]"), ProfileNameMessage(ProfileNameProblem::ClosingBracket));
    EXPECT_EQ(store.NameRefusal("사무실 €"), UnstorableNameMessage());
}

TEST_F(ProfileStoreTest, AFileThatCannotBeReadIsNeverTakenForDefaults) {
    File() = {{"Office", {{"UseDHCP", "0"}, {"IPAddress", "10.1.2.3"}}}};
    const auto before = file.files;
    file.readProblem = "held by another program";
    const std::string message =
        std::string("프로파일 파일을 읽을 수 없습니다.\n") + kPath + "\n\nheld by another program";

    const auto expectRefused = [&](const auto& operation) {
        try {
            operation();
            ADD_FAILURE() << "no exception";
        } catch (const Failure& error) {
            EXPECT_EQ(error.what(), message);
        }
        EXPECT_EQ(file.files, before);
    };
    expectRefused([&] { store.ReadProfileNames(); });
    expectRefused([&] { store.LoadProfile("Office"); });
    expectRefused([&] { store.LoadAllProfiles(); });
    // A store that never saw the file readable looks before it writes.
    expectRefused([&] { store.SaveProfile("Office", Profile{}); });
    expectRefused([&] { store.EraseProfile("Office"); });
    EXPECT_EQ(store.LookAtFile().problem, message);
    EXPECT_EQ(store.LookAtFile().format, std::nullopt);
}

TEST_F(ProfileStoreTest, AUtf8FileIsReadButNeverWritten) {
    File() = {{"Office", {{"UseDHCP", "0"}}}};
    file.bytes[kPath] = "[Office]\r\nUseDHCP=0\r\n[사무실]\r\n";
    EXPECT_EQ(store.LookAtFile().format, ProfileFileFormat::Utf8);
    const auto before = file.files;

    for (const auto format : {std::optional(ProfileFileFormat::Utf8), std::optional<ProfileFileFormat>()}) {
        ProfileStore utf8Store(file, kPath, format);
        EXPECT_THAT(utf8Store.ReadProfileNames(), ElementsAre("Office"));
        EXPECT_EQ(utf8Store.LoadProfile("Office").UseDHCP, false);
        for (const auto& write : {std::function<void()>([&] { utf8Store.SaveProfile("Office", Profile{}); }),
                                  std::function<void()>([&] { utf8Store.EraseProfile("Office"); })}) {
            try {
                write();
                ADD_FAILURE() << "no exception";
            } catch (const Failure& error) {
                EXPECT_EQ(error.what(), Utf8ProfileFileMessage(kPath));
            }
        }
    }
    EXPECT_EQ(file.files, before);
    EXPECT_EQ(file.writes, 0);
}

TEST_F(ProfileStoreTest, ValueRefusalNamesTheFieldThatWouldEndItsLine) {
    const std::string longValue(100000, 'x');
    const struct {
        Profile profile;
        std::optional<std::string> expected;
    } cases[] = {
        {Profile{false, "a=b;c", "\"q\"", "[x]", "'", longValue}, std::nullopt},
        {Profile{false, "1\r\n2", "", "", "", ""}, "'IP 주소' 칸에 넣을 수 없는 문자(줄 바꿈 등)가 있습니다."},
        {Profile{false, "", "255\n", "", "", ""}, "'서브넷 마스크' 칸에 넣을 수 없는 문자(줄 바꿈 등)가 있습니다."},
        {Profile{false, "", "", "\r", "", ""}, "'기본 게이트웨이' 칸에 넣을 수 없는 문자(줄 바꿈 등)가 있습니다."},
        {Profile{false, "", "", "", std::string("a\0b", 3), ""},
         "'기본 설정 DNS 서버' 칸에 넣을 수 없는 문자(줄 바꿈 등)가 있습니다."},
        {Profile{false, "", "", "", "", "x\n[Home]"}, "'보조 DNS 서버' 칸에 넣을 수 없는 문자(줄 바꿈 등)가 있습니다."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store.ValueRefusal(c.profile), c.expected) << c.profile.IPAddress;
    }
}

} // namespace
} // namespace tarnelo
