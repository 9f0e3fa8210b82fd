#include "ipconfig/ProfileMerge.h"
#include "ipconfig/ProfileTransfer.h"
#include "text/Failure.h"

#include "native/ProfileFakes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnelo {
namespace {

using profile_fakes::FakePrivateProfile;
using ::testing::HasSubstr;
using ::testing::StartsWith;

const Profile kOffice{false, "10.0.0.5", "255.255.255.0", "10.0.0.1", "10.0.0.53", ""};
const Profile kHome{}; // DHCP
const Profile kLab{false, "192.168.7.2", "255.255.255.0", "", "", ""};

TEST(MergeProfilesTest, AddsTheNewSkipsTheSameAndRenamesTheClashing) {
    using Renamed = std::vector<std::pair<std::string, std::string>>;
    const struct {
        const char* what;
        std::vector<NamedProfile> existing, incoming;
        std::vector<NamedProfile> added;
        std::vector<std::string> skipped;
        Renamed renamed;
    } cases[] = {
        {"a new name is added", {{"Office", kOffice}}, {{"Home", kHome}}, {{"Home", kHome}}, {}, {}},
        {"the same name in other letter case with the same values is skipped",
         {{"Office", kOffice}},
         {{"OFFICE", kOffice}},
         {},
         {"OFFICE"},
         {}},
        {"the same name with other values comes in as \"name (2)\"",
         {{"Office", kOffice}},
         {{"office", kLab}},
         {{"office (2)", kLab}},
         {},
         {{"office", "office (2)"}}},
        {"a taken \"(2)\" gives \"(3)\"",
         {{"집", kOffice}, {"집 (2)", kHome}},
         {{"집", kLab}},
         {{"집 (3)", kLab}},
         {},
         {{"집", "집 (3)"}}},
        {"a name that already has \"(2)\" counts on from there",
         {{"집 (2)", kOffice}},
         {{"집 (2)", kLab}},
         {{"집 (3)", kLab}},
         {},
         {{"집 (2)", "집 (3)"}}},
        {"a name of the other file is not taken by a renamed one",
         {{"Home", kOffice}},
         {{"Home", kLab}, {"Home (2)", kHome}},
         {{"Home (3)", kLab}, {"Home (2)", kHome}},
         {},
         {{"Home", "Home (3)"}}},
        {"a name twice in the other file: the second is compared with the first",
         {},
         {{"Lab", kLab}, {"LAB", kLab}, {"lab", kOffice}},
         {{"Lab", kLab}, {"lab (2)", kOffice}},
         {"LAB"},
         {{"lab", "lab (2)"}}},
        {"UseDHCP counts among the six values",
         {{"Lab", kLab}},
         {{"Lab",
           [] {
               Profile p = kLab;
               p.UseDHCP = true;
               return p;
           }()}},
         {{"Lab (2)",
           [] {
               Profile p = kLab;
               p.UseDHCP = true;
               return p;
           }()}},
         {},
         {{"Lab", "Lab (2)"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProfileMerge merge = MergeProfiles(c.existing, c.incoming);
        EXPECT_EQ(merge.added, c.added);
        EXPECT_EQ(merge.skipped, c.skipped);
        EXPECT_EQ(merge.renamed, c.renamed);
    }
}

TEST(FreeProfileNameTest, CountsOnFromANumberTheNameAlreadyHas) {
    const struct {
        const char* name;
        std::vector<std::string> taken;
        const char* expected;
    } cases[] = {
        {"집", {"집"}, "집 (2)"},
        {"집", {"집", "집 (2)", "집 (3)"}, "집 (4)"},
        {"Lab", {"Lab", "LAB (2)"}, "Lab (3)"}, // taken case-blind
        {"집 (2)", {"집 (2)"}, "집 (3)"},
        {"집 (9)", {"집 (9)", "집 (10)"}, "집 (11)"},
        {"집 (1)", {"집 (1)"}, "집 (2)"},
        // Not a number of ours: a suffix is added.
        {"집(2)", {"집(2)"}, "집(2) (2)"},
        {"집 (02)", {"집 (02)"}, "집 (02) (2)"},
        {"집 (0)", {"집 (0)"}, "집 (0) (2)"},
        {"집 (x)", {"집 (x)"}, "집 (x) (2)"},
        {"(2)", {"(2)"}, "(2) (2)"},
        {"집 (1234567890)", {}, "집 (1234567890) (2)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FreeProfileName(c.name, c.taken), c.expected) << c.name;
    }
}

constexpr const char* kProfilePath = R"(C:\Tools\IPTarnelo.ini)";
constexpr const char* kSource = R"(D:\옮길 프로파일.ini)";

FakePrivateProfile::Section SectionOf(const std::string& name, const Profile& p) {
    return {name,
            {{"UseDHCP", p.UseDHCP ? "1" : "0"},
             {"IPAddress", p.IPAddress},
             {"SubnetMask", p.SubnetMask},
             {"Gateway", p.Gateway},
             {"PrimaryDNS", p.PrimaryDNS},
             {"SecondaryDNS", p.SecondaryDNS}}};
}

// Comments in code page 949 ("사무실", "끝"), blank lines, a key of the user's, a line ending in LF alone and a last
// line without its line end: kept byte for byte.
const std::string kTargetBytes = "; \xBB\xE7\xB9\xAB\xBD\xC7\r\n\r\n[Office]\r\nUseDHCP=0\r\nIPAddress=10.0.0.5\r\n"
                                 "SubnetMask=255.255.255.0\r\nGateway=10.0.0.1\r\nPrimaryDNS=10.0.0.53\r\nSecondaryDNS="
                                 "\r\nNote=3\n[Lab]\r\nUseDHCP=1\r\n; \xB3\xA1";

TEST(ImportProfilesTest, AddsAfterTheLastLineAndKeepsEveryLineOfTheProfileFile) {
    FakePrivateProfile file;
    file.bytes[kProfilePath] = kTargetBytes;
    file.files[kProfilePath] = {SectionOf("Office", kOffice), SectionOf("Lab", kHome)};
    file.files[kSource] = {SectionOf("office", kOffice), SectionOf("lab", kLab), SectionOf("Home", kHome)};

    const ProfileMerge merge = ImportProfiles(file, kProfilePath, kSource);

    EXPECT_EQ(merge.skipped, std::vector<std::string>{"office"});
    EXPECT_EQ(merge.renamed, (std::vector<std::pair<std::string, std::string>>{{"lab", "lab (2)"}}));
    EXPECT_EQ(file.bytes[kProfilePath],
              kTargetBytes + "\r\n[lab (2)]\r\nUseDHCP=0\r\nIPAddress=192.168.7.2\r\nSubnetMask=255.255.255.0\r\n"
                             "Gateway=\r\nPrimaryDNS=\r\nSecondaryDNS=\r\n[Home]\r\nUseDHCP=1\r\nIPAddress=\r\n"
                             "SubnetMask=\r\nGateway=\r\nPrimaryDNS=\r\nSecondaryDNS=\r\n");
    EXPECT_EQ(file.writes, 1);
    EXPECT_EQ(ImportSummary(merge), "프로파일 1개를 추가했고, 1개는 같은 것이 있어 건너뛰었고, 1개는 이름을 바꾸어 "
                                    "추가했습니다.\nlab → lab (2)");
}

TEST(ImportProfilesTest, NothingNewWritesNothing) {
    FakePrivateProfile file;
    file.files[kProfilePath] = {SectionOf("Office", kOffice)};
    file.files[kSource] = {SectionOf("OFFICE", kOffice)};

    const ProfileMerge merge = ImportProfiles(file, kProfilePath, kSource);

    EXPECT_EQ(merge.skipped, std::vector<std::string>{"OFFICE"});
    EXPECT_EQ(file.writes, 0);
}

// Whatever is refused changes nothing and says why.
TEST(ImportProfilesTest, ARefusedSourceOrProfileFileChangesNothingAndSaysWhy) {
    const struct {
        const char* what;
        std::function<void(FakePrivateProfile&)> arrange;
        const char* message; // the start of it
    } cases[] = {
        {"no such file", [](FakePrivateProfile& f) { f.files.erase(kSource); }, "가져올 파일이 없습니다.\n"},
        {"held by another program",
         [](FakePrivateProfile& f) { f.readProblem = "다른 프로그램이 이 파일을 사용하고 있습니다."; },
         "가져올 파일을 읽을 수 없습니다.\n"},
        {"saved as UTF-8", [](FakePrivateProfile& f) { f.bytes[kSource] = "[사무실]\r\nUseDHCP=1\r\n"; },
         "가져올 파일이 UTF-8로 저장되어 있어"},
        {"no profile in it", [](FakePrivateProfile& f) { f.files[kSource] = {}; },
         "가져올 파일에 프로파일이 없습니다."},
        {"a name the code page cannot hold",
         [](FakePrivateProfile& f) {
             f.unstorable = {"☎"};
             f.files[kSource].push_back(SectionOf("☎ 연구실", kLab));
         },
         "'☎ 연구실' 프로파일을 프로파일 파일에 저장할 수 없어 아무것도 가져오지 않았습니다."},
        {"a value the code page cannot hold",
         [](FakePrivateProfile& f) {
             f.unstorable = {"☎"};
             f.files[kSource].push_back(SectionOf("연구실", Profile{false, "☎", "", "", "", ""}));
         },
         "'연구실' 프로파일을 프로파일 파일에 저장할 수 없어"},
        {"the profile file refuses the write", [](FakePrivateProfile& f) { f.refuseWrites = true; },
         "프로파일 파일에 저장할 수 없습니다.\n"},
        {"the profile file is UTF-8",
         [](FakePrivateProfile& f) { f.bytes[kProfilePath] = "[사무실]\r\nUseDHCP=1\r\n"; },
         "프로파일 파일이 UTF-8로 저장되어 있어"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakePrivateProfile file;
        file.files[kProfilePath] = {SectionOf("Office", kOffice)};
        file.files[kSource] = {SectionOf("Home", kHome), SectionOf("Office", kLab)};
        c.arrange(file);
        const auto before = file.files[kProfilePath];

        try {
            ImportProfiles(file, kProfilePath, kSource);
            ADD_FAILURE() << "imported";
        } catch (const Failure& error) {
            EXPECT_THAT(error.what(), StartsWith(c.message));
        }
        EXPECT_EQ(file.files[kProfilePath], before);
        EXPECT_EQ(file.writes, 0);
    }
}

TEST(ExportProfilesTest, WritesTheChosenProfilesInTheProfileFilesEncoding) {
    const struct {
        const char* what;
        std::string profileBytes; // what the profile file starts with; its sections are the fake's
        StoredText::Encoding encoding;
    } cases[] = {
        {"ANSI", "[Office]\r\n", StoredText::Encoding::Ansi},
        {"UTF-16 LE", std::string("\xFF\xFE[\0O\0]\0", 8), StoredText::Encoding::Utf16LE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakePrivateProfile file;
        file.files[kProfilePath] = {SectionOf("Office", kOffice), SectionOf("집", kHome), SectionOf("Lab", kLab)};
        file.bytes[kProfilePath] = c.profileBytes;

        ExportProfiles(file, kProfilePath, {"Lab", "집"}, kSource);

        const auto& [lines, encoding] = file.written.at(kSource);
        EXPECT_EQ(encoding, c.encoding);
        EXPECT_EQ(lines,
                  (std::vector<std::string>{"[Lab]", "UseDHCP=0", "IPAddress=192.168.7.2", "SubnetMask=255.255.255.0",
                                            "Gateway=", "PrimaryDNS=", "SecondaryDNS=", "[집]", "UseDHCP=1",
                                            "IPAddress=", "SubnetMask=", "Gateway=", "PrimaryDNS=", "SecondaryDNS="}));
    }
}

TEST(ExportProfilesTest, RefusesWhatItCannotReadOrWriteAndSaysWhy) {
    const struct {
        const char* what;
        std::function<void(FakePrivateProfile&)> arrange;
        std::string message;
    } cases[] = {
        {"the profile file is held", [](FakePrivateProfile& f) { f.readProblem = "잠김"; },
         "프로파일 파일을 읽을 수 없습니다.\n"},
        {"the profile file is UTF-8",
         [](FakePrivateProfile& f) { f.bytes[kProfilePath] = "[사무실]\r\nUseDHCP=1\r\n"; },
         "프로파일 파일이 UTF-8로 저장되어 있어"},
        {"the target refuses the write", [](FakePrivateProfile& f) { f.refuseWrites = true; },
         "내보낼 파일에 저장할 수 없습니다.\n" + std::string(kSource) +
             "\n\n다른 폴더나 이름을 골라 다시 시도하십시오."},
        {"the target is read-only",
         [](FakePrivateProfile& f) {
             f.refuseWrites = true;
             f.writeFailure.reason = WriteFailure::Reason::Denied;
         },
         "내보낼 파일에 저장할 수 없습니다.\n" + std::string(kSource) +
             "\n\n이 파일이나 폴더에 쓸 권한이 없습니다. 파일의 [속성]에서 [읽기 전용]을 해제하거나, 다른 폴더를 골라 "
             "다시 시도하십시오."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakePrivateProfile file;
        file.files[kProfilePath] = {SectionOf("Office", kOffice)};
        c.arrange(file);
        try {
            ExportProfiles(file, kProfilePath, {"Office"}, kSource);
            ADD_FAILURE() << "exported";
        } catch (const Failure& error) {
            EXPECT_THAT(error.what(), StartsWith(c.message));
        }
        EXPECT_FALSE(file.written.contains(kSource));
    }

    FakePrivateProfile file;
    file.files[kProfilePath] = {SectionOf("Office", kOffice), SectionOf("Lab", kLab)};
    EXPECT_THROW(ExportProfiles(file, kProfilePath, {"Lab"}, R"(c:\tools\iptarnelo.INI)"), Failure)
        << "over the profile file itself";
    EXPECT_TRUE(file.written.empty());
    EXPECT_THROW(ExportProfiles(file, kProfilePath, {}, kSource), Failure) << "nothing to export";
}

} // namespace
} // namespace tarnelo
