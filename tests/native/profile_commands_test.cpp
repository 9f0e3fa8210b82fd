/*
 * Tests ProfileCommands, which connects the profile window, the INI-backed ProfileStore and the
 * dialogs. First show lists connections from the registry and profile names from the file; add,
 * save, delete, select and the DHCP check box move values between the view's fields and the file.
 * The view fake logs each check-box change and field write, the private-profile fake holds the
 * file's sections and counts writes, and the dialogs fake supplies answers and collects errors.
 * The tests pin down order (check box before texts, connections before the file read) and what
 * stays untouched when input is refused or the file cannot be read. They also show which failures
 * throw Failure instead of showing a dialog.
 */
#include "ipconfig/ProfileCommands.h"
#include "ipconfig/ProfileName.h"
#include "ipconfig/ProfileStore.h"
#include "platform/Registry.h"
#include "text/Failure.h"

#include "native/ProfileFakes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>


namespace tarnelo {
namespace {

using profile_fakes::FakeDialogs;
using profile_fakes::FakePrivateProfile;
using profile_fakes::FakeProfileView;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Keys = std::vector<std::pair<std::string, std::string>>;
using Fields = std::array<std::string, 5>;

// A registry with one network class and the given connection names.
class OneClassRegistry final : public IRegistry {
public:
    // Serves a tree in which the Network key has one class subkey, which has one numbered subkey
    // per name, each holding a Connection key whose Name value is that name.
    explicit OneClassRegistry(std::vector<std::string> names) : names_(std::move(names)) {}

    std::unique_ptr<IRegistryKey> OpenKeyReadOnly(const std::string& path) const override {
        const std::string base = std::string(R"(SYSTEM\CurrentControlSet\Control\Network)");
        if (path == base) {
            // The top key lists a single class.
            return std::make_unique<Key>(std::vector<std::string>{"{class}"}, RegistryText{});
        }
        if (path == base + R"(\{class})") {
            std::vector<std::string> connections;
            for (std::size_t i = 0; i < names_.size(); ++i) {
                connections.push_back(std::to_string(i));
            }
            // Subkeys are numbered 0 to n-1 in order, so connections are found in the order the
            // names were given.
            return std::make_unique<Key>(connections, RegistryText{});
        }
        for (std::size_t i = 0; i < names_.size(); ++i) {
            // Only a Connection key below a known number carries a name.
            if (path == base + R"(\{class}\)" + std::to_string(i) + R"(\Connection)") {
                return std::make_unique<Key>(std::vector<std::string>{},
                                             RegistryText{RegistryText::Kind::Text, names_[i]});
            }
        }
        // Any other path is treated as an absent key.
        return nullptr;
    }

private:
    class Key final : public IRegistryKey {
    public:
        Key(std::vector<std::string> subkeys, RegistryText name)
            : subkeys_(std::move(subkeys)), name_(std::move(name)) {}
        std::vector<std::string> SubkeyNames() const override { return subkeys_; }
        RegistryText ReadText(const std::string& valueName) const override {
            // Value names other than "Name" read as an empty RegistryText.
            return valueName == "Name" ? name_ : RegistryText{};
        }

    private:
        std::vector<std::string> subkeys_;
        RegistryText name_;
    };
    std::vector<std::string> names_;
};

class ProfileCommandsTest : public ::testing::Test {
protected:
    static constexpr const char* kPath = R"(C:\IPTarnelo.ini)";

    FakePrivateProfile::File& File() { return file.files[kPath]; }

    // The office profile uses a static address; home uses DHCP but keeps texts typed while it was checked.
    void GivenProfiles() {
        // Sections and keys are listed in file order: Home keeps an address typed while DHCP was
        // checked, and Lab has only its DHCP flag.
        File() = {{"Office",
                   {{"UseDHCP", "0"},
                    {"IPAddress", "10.1.2.3"},
                    {"SubnetMask", "255.255.255.0"},
                    {"Gateway", "10.1.2.1"},
                    {"PrimaryDNS", "10.1.0.53"},
                    {"SecondaryDNS", "10.1.0.54"}}},
                  {"Home", {{"UseDHCP", "1"}, {"IPAddress", "typed anyway"}}},
                  {"Lab", {{"UseDHCP", "0"}}}};
        // The view lists what the store reads from the file, as it would after first show.
        view.SetProfileItems(store.ReadProfileNames());
    }

    void GivenFields(bool checked, const Fields& fields) {
        view.autoChecked = checked;
        view.fields = fields;
        // Clearing the log after setting fields leaves only the changes made by the command under
        // test.
        view.log.clear();
    }

    // Members are built in declaration order, so store and commands are created after the objects
    // they hold references to.
    FakePrivateProfile file;
    ProfileStore store{file, kPath};
    FakeProfileView view;
    FakeDialogs dialogs;
    ProfileCommands commands{view, store, dialogs};
};

TEST_F(ProfileCommandsTest, FirstShowFillsBothListsAndSelectsOnlyTheFirstConnection) {
    GivenProfiles();
    // Emptied so that FirstShow itself must fill the profile list.
    view.SetProfileItems({});

    commands.FirstShow(OneClassRegistry({"로컬 영역 연결", "무선 네트워크 연결"}));

    EXPECT_THAT(view.connections, ElementsAre("로컬 영역 연결", "무선 네트워크 연결"));
    EXPECT_EQ(view.connectionIndex, 0);
    EXPECT_THAT(view.profiles, ElementsAre("Office", "Home", "Lab"));
    // No profile is selected, and nothing is loaded into the fields.
    EXPECT_EQ(view.profileIndex, -1);
    EXPECT_FALSE(view.autoChecked);
    EXPECT_THAT(view.log, IsEmpty()) << "nothing is loaded";
}

TEST_F(ProfileCommandsTest, FirstShowWithoutConnectionsOrFileLeavesBothListsEmpty) {
    commands.FirstShow(OneClassRegistry({}));

    EXPECT_THAT(view.connections, IsEmpty());
    // With no connections the index is -1, not 0.
    EXPECT_EQ(view.connectionIndex, -1);
    EXPECT_THAT(view.profiles, IsEmpty());
}

TEST_F(ProfileCommandsTest, AddSavesTheShownFieldsAsANewSelectedProfile) {
    GivenProfiles();
    GivenFields(false, {"192.168.0.5", "255.255.255.0", "192.168.0.1", "168.126.63.1", ""});
    dialogs.answers = {"새 프로파일"};

    commands.AddProfile();

    // The prompt's title, text, empty default and 255 must all match exactly.
    EXPECT_THAT(dialogs.inputs,
                ElementsAre(FakeDialogs::Input{"프로파일 추가", "새로 추가할 프로파일의 이름을 입력하세요", "", 255}));
    EXPECT_THAT(view.profiles, ElementsAre("Office", "Home", "Lab", "새 프로파일"));
    EXPECT_EQ(view.profileIndex, 3);
    // The new section goes last with all six keys in this order, and an empty secondary DNS is
    // written too.
    EXPECT_EQ(File()[3].keys, (Keys{{"UseDHCP", "0"},
                                    {"IPAddress", "192.168.0.5"},
                                    {"SubnetMask", "255.255.255.0"},
                                    {"Gateway", "192.168.0.1"},
                                    {"PrimaryDNS", "168.126.63.1"},
                                    {"SecondaryDNS", ""}}));
    EXPECT_THAT(view.log, IsEmpty()) << "the fields are not reloaded";
}

TEST_F(ProfileCommandsTest, AddWithDHCPCheckedAndEmptyFields) {
    // Fields{} is five empty strings.
    GivenFields(true, {});
    dialogs.answers = {"DHCP"};

    commands.AddProfile();

    EXPECT_THAT(view.profiles, ElementsAre("DHCP"));
    EXPECT_EQ(view.profileIndex, 0);
    EXPECT_EQ(File()[0].keys, (Keys{{"UseDHCP", "1"},
                                    {"IPAddress", ""},
                                    {"SubnetMask", ""},
                                    {"Gateway", ""},
                                    {"PrimaryDNS", ""},
                                    {"SecondaryDNS", ""}}));
}

TEST_F(ProfileCommandsTest, AddStopsSilentlyOnCancelEmptyOrExistingName) {
    // An empty answer stops the add. "office" and "HOME" differ from Office and Home only in case,
    // so they count as existing names and are dropped silently.
    for (const char* answer : {"", "office", "HOME"}) {
        GivenProfiles();
        // A selection is set beforehand to show that a refused add leaves it unchanged.
        view.profileIndex = 1;
        const auto before = file.files;
        dialogs.answers = {answer};

        commands.AddProfile();

        EXPECT_EQ(file.files, before) << '"' << answer << '"';
        EXPECT_THAT(view.profiles, ElementsAre("Office", "Home", "Lab"));
        EXPECT_EQ(view.profileIndex, 1);
        EXPECT_THAT(dialogs.errors, IsEmpty());
    }
}

TEST_F(ProfileCommandsTest, AddRefusesNamesTheFileCannotHoldAndSaysWhy) {
    // The fake file cannot hold the euro sign, so the last case reaches UnstorableNameMessage.
    file.unstorable = {"€"};
    const struct {
        const char* name;
        std::string message;
    } cases[] = {
        {"두 줄\r\n이름", ProfileNameMessage(ProfileNameProblem::LineBreak)},
        {"[a]b", ProfileNameMessage(ProfileNameProblem::ClosingBracket)},
        {" 앞 공백", ProfileNameMessage(ProfileNameProblem::SurroundingBlank)},
        {"   ", ProfileNameMessage(ProfileNameProblem::SurroundingBlank)},
        {"유로 €", UnstorableNameMessage()},
    };
    for (const auto& c : cases) {
        GivenProfiles();
        const auto before = file.files;
        dialogs.errors.clear();
        dialogs.answers = {c.name};

        commands.AddProfile();

        // Every reason gets the same advice to fix the name and add again.
        EXPECT_THAT(dialogs.errors, ElementsAre(c.message + "\n\n이름을 고쳐 다시 추가하십시오.")) << c.name;
        EXPECT_EQ(file.files, before) << c.name;
        EXPECT_THAT(view.profiles, ElementsAre("Office", "Home", "Lab"));
    }
}

TEST_F(ProfileCommandsTest, DeleteOfOneOfSeveralSelectsAndLoadsTheFirstRemaining) {
    GivenProfiles();
    view.profileIndex = 2;
    // DHCP is checked and the fields hold junk, so loading Office must uncheck the box and
    // overwrite every field.
    GivenFields(true, {"x", "x", "x", "x", "x"});

    commands.DeleteProfile();

    EXPECT_THAT(view.profiles, ElementsAre("Office", "Home"));
    // Lab is removed and the first remaining profile, Office, is selected and loaded.
    EXPECT_EQ(view.profileIndex, 0);
    EXPECT_FALSE(view.autoChecked);
    EXPECT_EQ(view.fields, (Fields{"10.1.2.3", "255.255.255.0", "10.1.2.1", "10.1.0.53", "10.1.0.54"}));
}

TEST_F(ProfileCommandsTest, DeleteOfTheOnlyProfileChecksDHCPAndEmptiesTheFields) {
    File() = {{"Only", {{"UseDHCP", "0"}}}};
    view.SetProfileItems(store.ReadProfileNames());
    view.profileIndex = 0;
    GivenFields(false, {"a", "b", "c", "d", "e"});

    commands.DeleteProfile();

    EXPECT_THAT(view.profiles, IsEmpty());
    EXPECT_EQ(view.profileIndex, -1);
    // With nothing left to load, DHCP is checked and every field is emptied.
    EXPECT_TRUE(view.autoChecked);
    EXPECT_EQ(view.fields, Fields{});
    EXPECT_THAT(store.ReadProfileNames(), IsEmpty());
}

TEST_F(ProfileCommandsTest, SaveAndDeleteWithoutSelectionDoNothing) {
    // GivenProfiles leaves no profile selected.
    GivenProfiles();
    GivenFields(false, {"a", "b", "c", "d", "e"});
    const auto before = file.files;

    commands.SaveProfile();
    commands.DeleteProfile();

    // Neither command touches the file when nothing is selected.
    EXPECT_EQ(file.writes, 0);
    EXPECT_EQ(file.files, before);
    EXPECT_THAT(view.log, IsEmpty());
}

TEST_F(ProfileCommandsTest, SaveStoresTheFieldsIntoTheSelectedProfile) {
    GivenProfiles();
    view.profileIndex = 1;
    // Home is stored with DHCP on; saving these unchecked fields replaces it completely.
    GivenFields(false, {"1.1.1.1", "", "", "", "2.2.2.2"});

    commands.SaveProfile();

    // Profile order: DHCP flag, address, mask, gateway, primary DNS, secondary DNS.
    EXPECT_EQ(store.LoadProfile("Home"), (Profile{false, "1.1.1.1", "", "", "", "2.2.2.2"}));
    EXPECT_EQ(file.writes, 1);
}

TEST_F(ProfileCommandsTest, RefusedDeleteLeavesListAndFieldsAsTheyWere) {
    GivenProfiles();
    view.profileIndex = 1;
    GivenFields(false, {"a", "b", "c", "d", "e"});
    // Every write the fake receives now fails.
    file.refuseWrites = true;

    // The failure escapes DeleteProfile rather than being shown in a dialog, and the list is not
    // changed first.
    EXPECT_THROW(commands.DeleteProfile(), Failure);

    EXPECT_THAT(view.profiles, ElementsAre("Office", "Home", "Lab"));
    EXPECT_EQ(view.profileIndex, 1);
    EXPECT_THAT(view.log, IsEmpty());
}

TEST_F(ProfileCommandsTest, SelectLoadsTheCheckBoxFirstThenTheStoredTexts) {
    GivenProfiles();
    const struct {
        int index;
        bool checkedBefore;
        std::vector<std::string> log;
    } cases[] = {
        // Checking the box runs its handler, which empties the fields before the stored texts come in.
        {1, false, {"check", "0=", "1=", "2=", "3=", "4=", "0=typed anyway", "1=", "2=", "3=", "4="}},
        // Already checked: no change, so no handler.
        {1, true, {"0=typed anyway", "1=", "2=", "3=", "4="}},
        {0, true, {"uncheck", "0=10.1.2.3", "1=255.255.255.0", "2=10.1.2.1", "3=10.1.0.53", "4=10.1.0.54"}},
    };
    for (const auto& c : cases) {
        view.profileIndex = c.index;
        // The loop reuses the fixture, so each case resets the box, the fields and the log.
        GivenFields(c.checkedBefore, {"x", "x", "x", "x", "x"});

        commands.SelectProfile();

        EXPECT_EQ(view.log, c.log) << c.index << ' ' << c.checkedBefore;
    }
}

TEST_F(ProfileCommandsTest, SelectWithoutSelectionDoesNothing) {
    GivenProfiles();
    GivenFields(false, {"x", "x", "x", "x", "x"});

    commands.SelectProfile();

    EXPECT_THAT(view.log, IsEmpty());
}

TEST_F(ProfileCommandsTest, CheckingDHCPEmptiesTheFieldsInOrderAndUncheckingRestoresNothing) {
    GivenFields(true, {"a", "b", "c", "d", "e"});
    // Clicking with the box checked empties fields 0 to 4 in order.
    commands.AutoClicked();
    EXPECT_EQ(view.log, (std::vector<std::string>{"0=", "1=", "2=", "3=", "4="}));

    GivenFields(false, {"", "", "", "", ""});
    // Unchecking writes nothing to the fields.
    commands.AutoClicked();
    EXPECT_THAT(view.log, IsEmpty());

    GivenFields(false, {"a", "b", "c", "d", "e"});
    commands.AutoClicked();
    // Text typed before unchecking is kept as it stands.
    EXPECT_EQ(view.fields, (Fields{"a", "b", "c", "d", "e"}));
}

TEST_F(ProfileCommandsTest, FirstShowSaysOnceWhatIsWrongWithTheProfileFile) {
    GivenProfiles();
    view.SetProfileItems({});
    // Raw bytes with a non-ASCII section name make FirstShow report Utf8 and show its message
    // once, while the listed names still come from the fake's parsed sections.
    file.bytes[kPath] = "[Office]\r\n[사무실]\r\n";

    EXPECT_EQ(commands.FirstShow(OneClassRegistry({"로컬 영역 연결"})), ProfileFileFormat::Utf8);
    EXPECT_THAT(view.profiles, ElementsAre("Office", "Home", "Lab")) << "what can be read is listed";
    EXPECT_THAT(dialogs.errors, ElementsAre(Utf8ProfileFileMessage(kPath)));

    dialogs.errors.clear();
    view.SetProfileItems({});
    // A read problem makes FirstShow return no format and list no profiles, but connections are
    // still listed and one error names the file's path.
    file.readProblem = "held";
    EXPECT_EQ(commands.FirstShow(OneClassRegistry({"로컬 영역 연결"})), std::nullopt);
    EXPECT_THAT(view.profiles, IsEmpty());
    EXPECT_THAT(view.connections, ElementsAre("로컬 영역 연결"));
    ASSERT_EQ(dialogs.errors.size(), 1U);
    EXPECT_NE(dialogs.errors[0].find(kPath), std::string::npos);
}

// The window reads the file ahead, on a thread; first show takes that read where it would read the file itself.
TEST_F(ProfileCommandsTest, FirstShowTakesAReadMadeAheadAfterTheConnectionsAndPassesItsFailureOn) {
    std::vector<std::string> connectionsWhenRead;
    // Wraps a ready-made read result in a callable that also records the connection list at the
    // moment it is called.
    const auto read = [&](ProfileFileFirstRead made) {
        return [&, made] {
            connectionsWhenRead = view.connections;
            return made;
        };
    };
    GivenProfiles(); // Office, Home and Lab: the file is not read again, the names are the read's
    // The names come from the read, so Lab is absent although the file holds it.
    EXPECT_EQ(commands.FirstShow(OneClassRegistry({"로컬 영역 연결"}),
                                 read({{ProfileFileFormat::Usable, std::nullopt}, {"Office", "Home"}})),
              ProfileFileFormat::Usable);
    EXPECT_THAT(connectionsWhenRead, ElementsAre("로컬 영역 연결"));
    EXPECT_THAT(view.profiles, ElementsAre("Office", "Home"));
    EXPECT_THAT(dialogs.errors, IsEmpty());

    view.SetProfileItems({});
    // The failed read's text is shown unchanged as the one error.
    EXPECT_EQ(commands.FirstShow(OneClassRegistry({"로컬 영역 연결"}), read({{std::nullopt, "held"}, {}})),
              std::nullopt);
    EXPECT_THAT(view.profiles, IsEmpty());
    EXPECT_THAT(dialogs.errors, ElementsAre("held"));

    // Cleared so that the throwing read can only see what this FirstShow listed.
    view.SetConnectionItems({});
    const auto throwing = [&]() -> ProfileFileFirstRead {
        connectionsWhenRead = view.connections;
        throw Failure("taken while the names were read");
    };
    // The exception from the read escapes FirstShow, after the connections were listed and before
    // any profile was.
    EXPECT_THROW(commands.FirstShow(OneClassRegistry({"로컬 영역 연결"}), throwing), Failure);
    EXPECT_THAT(connectionsWhenRead, ElementsAre("로컬 영역 연결")) << "the connections are listed first";
    EXPECT_THAT(view.profiles, IsEmpty());
}

TEST_F(ProfileCommandsTest, ALoadThatCannotReadTheFileLeavesTheCheckBoxAndFieldsAsTheyWere) {
    GivenProfiles();
    file.readProblem = "held";
    GivenFields(false, {"a", "b", "c", "d", "e"});

    view.profileIndex = 1; // Home, which uses DHCP
    EXPECT_THROW(commands.SelectProfile(), Failure);
    // After a failed load the selection is cleared, so a later Save cannot write the fields under
    // Home's name.
    EXPECT_EQ(view.profileIndex, -1) << "the fields are not Home's: a Save must not write them there";
    view.profileIndex = 1;
    // Delete fails as well, before any write, as the write count below shows.
    EXPECT_THROW(commands.DeleteProfile(), Failure);

    EXPECT_FALSE(view.autoChecked);
    EXPECT_EQ(view.fields, (Fields{"a", "b", "c", "d", "e"}));
    EXPECT_THAT(view.log, IsEmpty());
    EXPECT_THAT(view.profiles, ElementsAre("Office", "Home", "Lab"));
    EXPECT_EQ(file.writes, 0);
}

TEST_F(ProfileCommandsTest, SaveAndAddRefuseAFieldWithALineBreakAndWriteNothing) {
    GivenProfiles();
    const auto before = file.files;
    // The subnet mask holds a line break followed by a section header; any field with a line break
    // is refused.
    GivenFields(false, {"10.0.0.1", "255.0.0.0\r\n[Home]", "", "", ""});

    view.profileIndex = 0;
    commands.SaveProfile();
    dialogs.answers = {"New"};
    // Save with Office selected, then Add named New: each is refused with the same message naming
    // the field, and nothing is written.
    commands.AddProfile();

    const std::string refusal =
        "'서브넷 마스크' 칸에 넣을 수 없는 문자(줄 바꿈 등)가 있습니다.\n\n그 문자를 지운 뒤 다시 "
        "시도하십시오.";
    EXPECT_THAT(dialogs.errors, ElementsAre(refusal, refusal));
    EXPECT_EQ(file.files, before);
    EXPECT_EQ(file.writes, 0);
    EXPECT_THAT(view.profiles, ElementsAre("Office", "Home", "Lab"));
}

} // namespace
} // namespace tarnelo
