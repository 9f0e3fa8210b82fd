#include "ipconfig/ProfileName.h"
#include "ipconfig/ProfilePath.h"
#include "ipconfig/ProfileStore.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Module.h"
#include "platform/win32/PrivateProfile.h"
#include "platform/win32/Utf16.h"
#include "tests/ProfileTextCases.h"
#include "text/Failure.h"
#include "win32/ProfileFolder.h"
#include "win32/ScratchData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace tarnelo {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ProfileFileTest : public profile_folder::ProfileFolderTest {
protected:
    win32::PrivateProfile file_;
    ProfileStore Store() { return ProfileStore(file_, Path()); }
};

TEST_F(ProfileFileTest, SaveWritesTheSixKeysInOrderAndKeepsOtherLines) {
    auto store = Store();
    store.SaveProfile("Office", Profile{false, "10.1.2.3", "255.255.255.0", "", "10.1.0.53", "10.1.0.54"});
    store.SaveProfile("Home", Profile{});

    EXPECT_EQ(Bytes(), "[Office]\r\n"
                       "UseDHCP=0\r\n"
                       "IPAddress=10.1.2.3\r\n"
                       "SubnetMask=255.255.255.0\r\n"
                       "Gateway=\r\n"
                       "PrimaryDNS=10.1.0.53\r\n"
                       "SecondaryDNS=10.1.0.54\r\n"
                       "[Home]\r\n"
                       "UseDHCP=1\r\n"
                       "IPAddress=\r\n"
                       "SubnetMask=\r\n"
                       "Gateway=\r\n"
                       "PrimaryDNS=\r\n"
                       "SecondaryDNS=\r\n");

    // Edited by hand: other letter case, a key of someone else's, a key missing.
    WriteBytes("[office]\r\nNote=keep me\r\ngateway=old\r\nusedhcp=0\r\n[Home]\r\nUseDHCP=1\r\n");
    store.SaveProfile("OFFICE", Profile{true, "a", "b", "c", "d", "e"});

    EXPECT_EQ(Bytes(), "[office]\r\n"
                       "Note=keep me\r\n"
                       "Gateway=c\r\n"
                       "UseDHCP=1\r\n"
                       "IPAddress=a\r\n"
                       "SubnetMask=b\r\n"
                       "PrimaryDNS=d\r\n"
                       "SecondaryDNS=e\r\n"
                       "[Home]\r\n"
                       "UseDHCP=1\r\n");
    EXPECT_THAT(store.ReadProfileNames(), ElementsAre("office", "Home"));
}

TEST_F(ProfileFileTest, SaveKeepsEveryOtherLineByteForByte) {
    const Profile office{false, "10.0.0.1", "255.0.0.0", "10.0.0.254", "10.0.0.53", ""};
    const std::string written = "UseDHCP=0\r\nIPAddress=10.0.0.1\r\n";
    const std::string added = "SubnetMask=255.0.0.0\r\nGateway=10.0.0.254\r\nPrimaryDNS=10.0.0.53\r\nSecondaryDNS=\r\n";
    // Korean comments in code page 949 ("사무실 메모", "집"), a blank line, a key with blanks, no line end at the end.
    const std::string office949 = "; \xBB\xE7\xB9\xAB\xBD\xC7 \xB8\xDE\xB8\xF0\r\n";
    const std::string home949 = "[Home]\r\n; \xC1\xFD\r\nUseDHCP=1";
    WriteBytes("[Office]\r\n" + office949 + "UseDHCP=1\r\n\r\nIPAddress=old\r\nNote = keep  me\r\n\r\n" + home949);
    auto store = Store();

    store.SaveProfile("office", office);

    EXPECT_EQ(Bytes(), "[Office]\r\n" + office949 + "UseDHCP=0\r\n\r\nIPAddress=10.0.0.1\r\nNote = keep  me\r\n" +
                           added + "\r\n" + home949);
    EXPECT_EQ(store.LoadProfile("Office"), office);

    // A new profile after a last line without its end.
    store.SaveProfile("Lab", office);
    EXPECT_THAT(store.ReadProfileNames(), ElementsAre("Office", "Home", "Lab"));
    EXPECT_TRUE(Bytes().ends_with(home949 + "\r\n[Lab]\r\n" + written + added)) << Bytes();
    EXPECT_EQ(store.LoadProfile("Home").UseDHCP, true);
}

TEST_F(ProfileFileTest, AUtf16FileStaysUtf16) {
    const auto utf16 = [](std::wstring_view text) {
        std::string bytes;
        for (const wchar_t c : text) {
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>(c >> 8);
        }
        return bytes;
    };
    WriteBytes("\xFF\xFE" + utf16(L"[사무실]\r\n; 메모\r\nUseDHCP=1\r\n"));
    auto store = Store();

    store.SaveProfile("사무실", Profile{false, "10.0.0.1", "", "", "", "보조"});

    EXPECT_EQ(Bytes(), "\xFF\xFE" + utf16(L"[사무실]\r\n; 메모\r\nUseDHCP=0\r\nIPAddress=10.0.0.1\r\nSubnetMask=\r\n"
                                          L"Gateway=\r\nPrimaryDNS=\r\nSecondaryDNS=보조\r\n"));
    EXPECT_EQ(store.LoadProfile("사무실"), (Profile{false, "10.0.0.1", "", "", "", "보조"}));
}

TEST_F(ProfileFileTest, AFileHeldByAnotherProgramIsNotReadAsEmpty) {
    const std::string original = "[Office]\r\nUseDHCP=0\r\nIPAddress=10.1.2.3\r\n";
    WriteBytes(original);
    {
        const win32::unique_hfile held(
            ::CreateFileW(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held);
        auto store = Store();

        EXPECT_EQ(store.LookAtFile().format, std::nullopt);
        EXPECT_THROW(store.ReadProfileNames(), Failure);
        EXPECT_THROW(store.LoadProfile("Office"), Failure);
        EXPECT_THROW(store.LoadAllProfiles(), Failure);
        EXPECT_THROW(store.SaveProfile("Office", Profile{}), Failure);
        EXPECT_THROW(store.EraseProfile("Office"), Failure);
    }
    EXPECT_EQ(Bytes(), original);
}

// --- Every profile from one read, against the system's reads ------------------------------------------------

class ProfileTextTest : public ProfileFileTest {
protected:
    // The file at `path` as the system reads it a profile at a time, against one read of it.
    static void ExpectOneReadAsTheSystemsReads(const std::string& path, const std::string& what) {
        win32::PrivateProfile file;
        const ProfileStore store(file, path);
        std::vector<std::pair<std::string, Profile>> expected;
        for (const std::string& name : store.ReadProfileNames()) {
            expected.emplace_back(name, store.LoadProfile(name));
        }
        EXPECT_EQ(store.LoadAllProfiles(), expected) << what;
    }

    // A file of its own for each, so that no copy the system keeps of an earlier one answers.
    std::string WriteFile(const std::string& bytes) {
        const std::string path = Path() + "." + std::to_string(++files_);
        std::ofstream(fs::path(win32::Widen(path)), std::ios::binary | std::ios::trunc) << bytes;
        return path;
    }

    static std::string Utf16(const std::string& utf8, bool bigEndian) {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (const wchar_t c : win32::Widen(utf8)) {
            const auto high = static_cast<char>(c >> 8);
            const auto low = static_cast<char>(c & 0xFF);
            bytes += bigEndian ? high : low;
            bytes += bigEndian ? low : high;
        }
        return bytes;
    }

    int files_ = 0;
};

// The table of tests/ProfileTextCases.h, each file in the code page (where it holds the text) and in UTF-16 in both
// byte orders: the system lists and reads what the table says, and one read gives every profile as the system's
// reads give it.
TEST_F(ProfileTextTest, TheSystemReadsTheTablesFilesAsTheTableSaysAndOneReadAgrees) {
    for (const auto& c : profile_text_cases::kTextCases) {
        std::vector<std::pair<std::string, std::string>> encodings = {{"UTF-16 LE", Utf16(c.text, false)},
                                                                      {"UTF-16 BE", Utf16(c.text, true)}};
        if (file_.CanStore(c.text)) {
            encodings.emplace_back("code page", win32::EncodeCodePage(win32::Widen(c.text), CP_ACP));
        }
        for (const auto& [encoding, bytes] : encodings) {
            const std::string what = std::string(c.what) + ", " + encoding;
            const std::string path = WriteFile(bytes);
            EXPECT_EQ(file_.SectionNames(path), c.names) << what;
            for (const auto& read : c.reads) {
                EXPECT_EQ(file_.ReadString(path, read.section, read.key), read.value)
                    << what << ": [" << read.section << "] " << read.key;
            }
            ExpectOneReadAsTheSystemsReads(path, what);
        }
    }
}

// What the table cannot say in UTF-8: bytes the code page does not pair as it should, UTF-8 with and without its
// byte-order mark, a stray byte after UTF-16, files of nothing, no file.
TEST_F(ProfileTextTest, OneReadAgreesWithTheSystemsReadsOnOddBytes) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        // 0xB0 leads a double byte in code page 949: the system takes the line end after it as its second byte.
        {"a lead byte before a line end",
         "[a]\r\nIPAddress=1\xB0\r\nGateway=2\r\nSubnetMask=3\xB0\nPrimaryDNS=4\r\n[b\xB0]\r\nIPAddress=5\r\n"
         "[c]\r\nIPAddress=6\xB0"},
        {"Korean in code page 949", "[\xBB\xE7\xB9\xAB\xBD\xC7]\r\nIPAddress=\xB0\xA1\r\nGateway=\xA1\xA1"
                                    "1\xA1\xA1\r\n"},
        {"UTF-8 with its byte-order mark", "\xEF\xBB\xBF[\xEC\x82\xAC]\r\nUseDHCP=0\r\n[b]\r\nIPAddress=1\r\n"},
        {"UTF-8 without it", "[\xEC\x82\xAC]\r\nUseDHCP=0\r\n[\xEC\xA7\x91]\r\nIPAddress=\xEA\xB0\x80\r\n"},
        {"a stray byte after UTF-16", Utf16("[a]\r\nIPAddress=1\r\n", false) + "x"},
        {"a byte-order mark alone", "\xFF\xFE"},
        {"nothing", ""},
        {"a lone surrogate", Utf16("[a]\r\nIPAddress=1", false) + std::string("\x00\xD8", 2) +
                                 Utf16("\r\n[b]\r\nGateway=2", false).substr(2)},
        {"a lone surrogate in a name", Utf16("[a", false) + std::string("\x00\xD8", 2) +
                                           Utf16("]\r\nIPAddress=1\r\n[b]\r\nGateway=2", false).substr(2)},
    };
    for (const auto& c : cases) {
        ExpectOneReadAsTheSystemsReads(WriteFile(c.bytes), c.what);
    }
    ExpectOneReadAsTheSystemsReads(Path() + ".missing", "no file");
}

TEST_F(ProfileFileTest, LoadsWhateverTheLetterCaseAndDefaultsWhatIsMissing) {
    WriteBytes("[Office]\r\nusedhcp=false\r\nIPADDRESS=10.0.0.7\r\n[Static]\r\nUseDHCP=0\r\n");
    auto store = Store();

    EXPECT_EQ(store.LoadProfile("office"), (Profile{true, "10.0.0.7", "", "", "", ""}));
    EXPECT_EQ(store.LoadProfile("STATIC"), (Profile{false, "", "", "", "", ""}));
    EXPECT_EQ(store.LoadProfile("Nowhere"), Profile{});
}

TEST_F(ProfileFileTest, MissingFileHasNoProfiles) {
    auto store = Store();

    EXPECT_THAT(store.ReadProfileNames(), IsEmpty());
    EXPECT_EQ(store.LoadProfile("Office"), Profile{});
}

TEST_F(ProfileFileTest, EraseKeepsTheOtherSectionsInOrder) {
    WriteBytes("[A]\r\nUseDHCP=1\r\n[B]\r\nUseDHCP=0\r\n[C]\r\nUseDHCP=0\r\n");
    auto store = Store();

    store.EraseProfile("b");

    EXPECT_THAT(store.ReadProfileNames(), ElementsAre("A", "C"));
    EXPECT_EQ(store.LoadProfile("C").UseDHCP, false);
}

TEST_F(ProfileFileTest, LongValuesAndLongSectionListsAreReadWhole) {
    std::string longValue;
    for (int i = 0; longValue.size() < 9000; ++i) {
        longValue += std::to_string(i) + '.';
    }
    std::string text = "[Long]\r\nNote=" + longValue + "\r\nIPAddress=" + longValue + "\r\n";
    std::vector<std::string> names = {"Long"};
    while (text.size() < 40000) {
        names.push_back("Profile number " + std::to_string(names.size()));
        text += '[' + names.back() + "]\r\nUseDHCP=0\r\n";
    }
    WriteBytes(text);
    auto store = Store();

    EXPECT_EQ(store.ReadProfileNames(), names);
    EXPECT_EQ(store.LoadProfile("Long").IPAddress, longValue);

    // The other key's long value survives a save into its section.
    store.SaveProfile("Long", Profile{true, longValue + "x", "", "", "", ""});
    EXPECT_EQ(file_.ReadString(Path(), "Long", "Note"), longValue);
    EXPECT_EQ(store.LoadProfile("Long").IPAddress, longValue + "x");
}

// Names the rules accept come back exactly as typed; the ones they refuse do not, which is why they are refused.
TEST_F(ProfileFileTest, NamesReadBackAsTheRulesExpect) {
    std::vector<std::string> accepted = {"Office", "[lab",       "lab[1", "a=b", ";not a comment",
                                         "#hash",  "\"quoted\"", "a b",   "x\ty"};
    // Spaces other than ASCII ones are not trimmed; which of them the code page holds depends on it.
    for (const char* name : {"\xC2\xA0no-break", "\xE3\x80\x80사무실\xE3\x80\x80"}) {
        if (file_.CanStore(name)) {
            accepted.emplace_back(name);
        }
    }
    auto store = Store();
    for (const std::string& name : accepted) {
        ASSERT_EQ(store.NameRefusal(name), std::nullopt) << name;
        store.SaveProfile(name, Profile{false, "for " + name, "", "", "", ""});
    }
    EXPECT_EQ(store.ReadProfileNames(), accepted);
    for (const std::string& name : accepted) {
        EXPECT_EQ(store.LoadProfile(name).IPAddress, "for " + name) << name;
    }

    // Each refused name in a file of its own: the system trims it, so it would come back as another name.
    int probe = 0;
    for (const std::string name : {" lead", "trail ", "   ", "\tlead", "\vlead", "trail\f", "\x1Alead"}) {
        EXPECT_NE(store.NameRefusal(name), std::nullopt) << name;
        const std::string path = Path() + ".probe" + std::to_string(++probe);
        ProfileStore(file_, path).SaveProfile(name, Profile{});
        EXPECT_THAT(file_.SectionNames(path), ::testing::Not(::testing::Contains(name))) << '"' << name << '"';
    }
}

TEST_F(ProfileFileTest, CodePageDecidesWhichNamesCanBeStored) {
    switch (::GetACP()) {
    case 949:
        EXPECT_TRUE(file_.CanStore("사무실 (유선)"));
        EXPECT_FALSE(file_.CanStore("office \xF0\x9F\x98\x80")); // an emoji
        break;
    case 1252:
        EXPECT_TRUE(file_.CanStore("Büro"));
        EXPECT_FALSE(file_.CanStore("사무실"));
        EXPECT_FALSE(file_.CanStore("\xC4\x80")); // Ā would be stored as A by a best-fit mapping
        break;
    default:
        GTEST_SKIP() << "no cases for code page " << ::GetACP();
    }
    EXPECT_TRUE(file_.CanStore("Office 1"));
}

// Needs the Korean code page: LANG=ko_KR.UTF-8 for wine.
TEST_F(ProfileFileTest, KoreanNamesAndValuesAreStoredInTheCodePage) {
    if (::GetACP() != 949) {
        GTEST_SKIP() << "the ANSI code page is " << ::GetACP() << ", not 949; run with LANG=ko_KR.UTF-8";
    }
    auto store = Store();
    store.SaveProfile("사무실", Profile{false, "게이트웨이", "", "", "", ""});

    const std::string bytes = Bytes();
    EXPECT_EQ(bytes.substr(0, 10), "[\xBB\xE7\xB9\xAB\xBD\xC7]\r\n"); // 사무실 in code page 949
    EXPECT_THAT(store.ReadProfileNames(), ElementsAre("사무실"));
    EXPECT_EQ(store.LoadProfile("사무실").IPAddress, "게이트웨이");
}

TEST(ProfilePathTest, ProfileFileStandsBesideTheExecutable) {
    const std::string executable = win32::ExecutablePath();
    ASSERT_TRUE(fs::exists(win32::Widen(executable))) << executable;
    const std::string profile = ProfilePathFor(executable);
    EXPECT_EQ(fs::path(win32::Widen(profile)), fs::path(win32::Widen(executable)).replace_extension(".ini"));
}

// A read-only file refuses every write. Root ignores file modes, so this needs Wine (wineserver included) run
// without capabilities, e.g. under `setpriv --inh-caps=-all --bounding-set=-all`.
TEST_F(ProfileFileTest, RefusedWritesRaiseNamingTheFileAndLeaveItAsItWas) {
    const std::string original = "[Office]\r\nUseDHCP=0\r\nIPAddress=10.1.2.3\r\n";
    WriteBytes(original);
    ASSERT_TRUE(::SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_READONLY));
    {
        const win32::unique_hfile probe(::CreateFileW(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (probe) {
            GTEST_SKIP() << "a read-only file opened for writing: the process is privileged (root with capabilities); "
                            "run wine under setpriv --inh-caps=-all --bounding-set=-all";
        }
    }
    auto store = Store();
    // What a user sees of a read-only profile file: what to change, and where the program may have to go.
    const std::string message =
        "프로파일 파일에 저장할 수 없습니다.\n" + Path() +
        "\n\n이 파일이나 폴더에 쓸 권한이 없습니다. 파일의 [속성]에서 [읽기 전용]을 해제하거나, "
        "IP Tarnelo가 Program Files처럼 보호된 폴더에 있으면 다른 폴더로 옮긴 뒤 다시 "
        "시도하십시오.";

    const auto expectRefused = [&](const auto& operation) {
        try {
            operation();
            ADD_FAILURE() << "no exception";
        } catch (const Failure& error) {
            EXPECT_EQ(error.what(), message);
        }
        EXPECT_EQ(Bytes(), original);
    };
    expectRefused([&] { store.SaveProfile("Office", Profile{true, "a", "b", "c", "d", "e"}); });
    expectRefused([&] { store.SaveProfile("New", Profile{}); });
    expectRefused([&] { store.EraseProfile("Office"); });
}

} // namespace
} // namespace tarnelo
