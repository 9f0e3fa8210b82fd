// The program's voice, over the messages its builders make: 합니다체 statements, ‑십시오 instructions, no sentence
// ending in a colon, no "(오류 0)", no English sentence, and after a failure's first sentence at least one more
// (what to do). Also the one form of a system error and what an exception's text may show.
#include "ApplyFakes.h"
#include "ProfileFakes.h"
#include "conflict/Tracer.h"
#include "ipconfig/AppliedCheck.h"
#include "ipconfig/ApplyRequest.h"
#include "ipconfig/ConnectionStatus.h"
#include "ipconfig/FileMessages.h"
#include "ipconfig/ProfileApplication.h"
#include "ipconfig/ProfileCommands.h"
#include "ipconfig/ProfileFileFormat.h"
#include "ipconfig/ProfileStore.h"
#include "ipconfig/ProfileTransfer.h"
#include "ipconfig/ProgramSettings.h"
#include "ipconfig/ShortcutApply.h"
#include "text/Failure.h"
#include "text/Messages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnelo {
namespace {

using apply_fakes::FakeElevation;
using apply_fakes::FakeRunner;
using profile_fakes::FakeDialogs;
using profile_fakes::FakePrivateProfile;
using profile_fakes::FakeProfileView;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kPath = R"(C:\Tools\IPTarnelo.ini)";
constexpr const char* kOther = R"(C:\Users\me\내보낸 프로파일.ini)";

// Texts the program shows exactly as they have always stood, whatever the voice says, so none of them is checked
// below: the window's and boxes' captions, the button captions, the input box's prompt (해요체, "입력하세요"), and the
// box after a ping without reply ("...", no period and no next step).
const std::vector<std::string> kKeptAsTheyStand = {
    kNoReplyMessage,
    "새로 추가할 프로파일의 이름을 입력하세요",
    "프로파일 추가",
};

TEST(Voice, TheTextsKeptAsTheyStandAreTheProgramsOwn) {
    EXPECT_STREQ(kNoReplyMessage, "응답이 없음...");
    FakePrivateProfile file;
    ProfileStore store(file, kPath);
    FakeProfileView view;
    FakeDialogs dialogs;
    ProfileCommands commands(view, store, dialogs);
    commands.AddProfile(); // cancelled
    ASSERT_EQ(dialogs.inputs.size(), 1u);
    EXPECT_EQ(dialogs.inputs[0].caption, kKeptAsTheyStand[2]);
    EXPECT_EQ(dialogs.inputs[0].prompt, kKeptAsTheyStand[1]);
}

// Each sentence's end, as the program writes them: "…니다." for a statement, "…시오." for an instruction.
std::size_t SentenceCount(const std::string& text) {
    std::size_t count = 0;
    for (const std::string_view end : {"니다.", "시오."}) {
        for (std::size_t at = text.find(end); at != std::string::npos; at = text.find(end, at + 1)) {
            ++count;
        }
    }
    return count;
}

void ExpectTheVoice(const std::string& message, bool failure) {
    SCOPED_TRACE(message);
    ASSERT_FALSE(message.empty());
    std::string trimmed = message;
    while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == ' ')) {
        trimmed.pop_back();
    }
    EXPECT_EQ(trimmed, message) << "no blank end";
    EXPECT_NE(message.back(), ':') << "a name or path stands on a line of its own after a sentence";
    EXPECT_THAT(message, Not(HasSubstr(":\n"))) << "a sentence ends with a period";
    for (const char* polite : {"세요", "해요", "어요", "아요", "에요", "예요", "까요", "죠."}) {
        EXPECT_THAT(message, Not(HasSubstr(polite))) << "해요체";
    }
    EXPECT_THAT(message, Not(HasSubstr("오류 0)")));
    EXPECT_THAT(message, Not(HasSubstr(" (종료 코드"))) << "a bracket attaches to the word before it";
    EXPECT_FALSE(std::regex_search(message, std::regex("[A-Za-z]+ [A-Za-z]+ [A-Za-z]+"))) << "an English sentence";
    for (const char* jargon : {"NUL", "문자 집합", "ICMP", "에코 요청", "통로", "받은 요청", "인수", "입력란",
                               "netsh.exe", "프로그램에게서", "접근"}) {
        EXPECT_THAT(message, Not(HasSubstr(jargon)));
    }
    if (failure) {
        EXPECT_GE(SentenceCount(message), 2u) << "what happened, then what to do";
        EXPECT_THAT(message, HasSubstr("시오.")) << "a next step";
    }
}

// What the operation threw, for the user.
std::string Thrown(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const Failure& error) {
        return error.what();
    }
    ADD_FAILURE() << "nothing was refused";
    return {};
}

// Every failure message the portable builders make, each from the smallest input that shows it.
std::vector<std::string> FailureMessages() {
    std::vector<std::string> messages;

    messages.push_back(SystemErrorMessage("파일을 읽을 수 없습니다.", "액세스가 거부되었습니다.", 5, kTryAgain));
    messages.push_back(SystemErrorMessage("파일을 읽을 수 없습니다.", "작업을 완료했습니다.", 0, kTryAgain));
    messages.push_back(UserMessageOf(std::bad_alloc()));
    messages.push_back(UserMessageOf("Assertion failure (ZelButton, line 12)", kTryAgain));

    // The command line.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"/force"},
                                               {"/apply", "Home"},
                                               {"/apply", "Home", "/connection"},
                                               {"/tray", "/quiet"},
                                               {"/apply", "A", "/apply", "B", "/connection", "LAN"},
                                               {"/elevated-job"}}) {
        messages.push_back(ParseArguments(arguments).problem);
    }

    // Apply's check before anything runs.
    const Profile statics{false, "192.0.2.10", "255.255.255.0", "192.0.2.1", "192.0.2.53", ""};
    for (const ApplyRequest& request :
         std::vector<ApplyRequest>{{"", statics},
                                   {"LAN\"", statics},
                                   {"LAN", Profile{false, "010.1.2.3", "255.255.255.0", "", "", ""}},
                                   {"LAN", Profile{false, "", "255.255.255.0", "", "", ""}},
                                   {"LAN", Profile{false, "192.0.2.10", "255.0.255.0", "", "", ""}},
                                   {"LAN", Profile{false, "192.0.2.10", "255.255.255.0", "", "", "192.0.2.54"}}}) {
        messages.push_back(CheckRequest(request).refusal);
    }
    messages.push_back(*ConnectionRefusal("Wi-Fi", {"LAN"}));

    // Apply's outcomes: rights not given, the copy not reached, netsh's failures, a partial Apply.
    const auto exited = [](std::uint32_t code) { return FakeRunner::Exited(code); };
    const ProcessOutcome notStarted{ProcessOutcome::Kind::NotStarted, 0, 2, "지정된 파일을 찾을 수 없습니다."};
    const ProcessOutcome stillRunning{ProcessOutcome::Kind::StillRunning, 259, 0, {}};
    const ProcessOutcome tooLong{ProcessOutcome::Kind::TooLong, 0, 0, {}};
    const ProcessOutcome elevation = FakeRunner::Exited(1, "요청한 작업을 수행하려면 권한 상승이 필요합니다.");
    const auto ran = [](std::vector<ProcessOutcome> outcomes) {
        ApplyOutcome outcome{ApplyOutcome::Kind::Ran, {}, {}};
        const ApplyStep steps[] = {ApplyStep::Dns, ApplyStep::SecondaryDns, ApplyStep::Address};
        for (std::size_t i = 0; i < outcomes.size(); ++i) {
            outcome.steps.push_back({steps[i], outcomes[i]});
        }
        return outcome;
    };
    for (const ApplyOutcome& outcome : std::vector<ApplyOutcome>{
             {ApplyOutcome::Kind::RightsRefused, {}, {}},
             {ApplyOutcome::Kind::NotRun,
              {},
              "관리자 권한으로 실행한 IP Tarnelo의 응답을 받지 못했습니다.\n\n다시 적용하십시오."},
             ran({exited(1), exited(1)}),
             ran({exited(0), exited(0), exited(1)}),
             ran({notStarted, stillRunning}),
             ran({tooLong, tooLong}),
             ran({elevation, exited(0)})}) {
        messages.push_back(FailureMessage(outcome));
    }
    {
        FakeElevation elevated;
        elevated.elevated = false;
        elevated.run = {ElevatedRun::Kind::Answered, "garbled", {}};
        FakeRunner runner;
        messages.push_back(FailureMessage(ApplyWithRights({"LAN", statics}, runner, elevated)));
        const auto refused = DecodeOutcome(AnswerElevatedJob("garbled", {"LAN"}, runner));
        messages.push_back(refused ? refused->problem : std::string());
    }

    // After Apply, the check of the connection.
    ConnectionState shown;
    shown.connected = true;
    for (const AppliedCheck::Kind kind :
         {AppliedCheck::Kind::NeverTook, AppliedCheck::Kind::AddressInUse, AppliedCheck::Kind::Unreadable}) {
        messages.push_back(*AppliedCheckMessage({kind, shown}));
    }
    messages.push_back(std::string(kCurrentSettingsUnavailable));

    // The profile file and the files the user chooses.
    messages.push_back(Utf8ProfileFileMessage(kPath));
    for (const WriteFailure::Reason reason : {WriteFailure::Reason::Unknown, WriteFailure::Reason::InUse,
                                              WriteFailure::Reason::Denied, WriteFailure::Reason::System}) {
        FakePrivateProfile file;
        file.refuseWrites = true;
        file.writeFailure = {reason, "디스크 공간이 부족합니다.", 112};
        ProfileStore store(file, kPath);
        messages.push_back(Thrown([&] { store.SaveProfile("Office", Profile{}); }));
        messages.push_back(Thrown([&] { ExportProfiles(file, kPath, {"Office"}, kOther); }));
    }
    {
        FakePrivateProfile file;
        file.readProblem = "다른 프로그램이 이 파일을 사용하고 있습니다. 그 프로그램을 닫은 뒤 다시 시도하십시오.";
        const ProfileStore store(file, kPath);
        messages.push_back(*store.LookAtFile().problem);
        SettingsStore settings(file, kOther);
        settings.Read();
        messages.push_back(settings.Problem());
    }
    for (const std::function<void(FakePrivateProfile&)>& arrange :
         std::vector<std::function<void(FakePrivateProfile&)>>{
             [](FakePrivateProfile&) {},                                               // no source file
             [](FakePrivateProfile& f) { f.bytes[kOther] = "[집]\r\nUseDHCP=1\r\n"; }, // UTF-8
             [](FakePrivateProfile& f) { f.bytes[kOther] = "; nothing\r\n"; },         // no profile in it
             [](FakePrivateProfile& f) {
                 f.files[kOther] = {{"a]b", {{"UseDHCP", "1"}}}};
             }, // a name it cannot hold
         }) {
        FakePrivateProfile file;
        arrange(file);
        messages.push_back(Thrown([&] { ImportProfiles(file, kPath, kOther); }));
    }
    {
        FakePrivateProfile file;
        file.bytes[kOther] = "[IPTarnelo]\r\nLastConnection=이더넷\r\n";
        SettingsStore settings(file, kOther);
        settings.Read();
        messages.push_back(settings.Problem());
    }

    // The commands of the profile list, as the boxes show them.
    {
        FakePrivateProfile file;
        file.unstorable = {"☎"};
        ProfileStore store(file, kPath);
        FakeProfileView view;
        FakeDialogs dialogs;
        ProfileCommands commands(view, store, dialogs);
        dialogs.answers = {"a]b", "☎ 연구실", " 앞 공백", "두 줄\r\n"};
        for (int i = 0; i < 4; ++i) {
            commands.AddProfile();
        }
        view.autoChecked = false;
        view.fields = {"10.0.0.1", "255.0.0.0\r\n", "", "", ""};
        dialogs.answers = {"New"};
        commands.AddProfile();
        EXPECT_EQ(dialogs.errors.size(), 5u);
        messages.insert(messages.end(), dialogs.errors.begin(), dialogs.errors.end());
    }

    // /apply's own refusals.
    {
        FakePrivateProfile file;
        file.files[kPath] = {{"Home", {{"UseDHCP", "1"}}}};
        ProfileStore store(file, kPath);
        FakeRunner runner;
        FakeElevation elevation;
        messages.push_back(ApplyFromShortcut("Hotel", "LAN", store, {"LAN"}, runner, elevation).message);
        messages.push_back(ApplyFromShortcut("Home", "Wi-Fi", store, {"LAN"}, runner, elevation).message);
    }
    return messages;
}

TEST(Voice, EveryFailureSaysWhatHappenedAndWhatToDoInOneVoice) {
    const std::vector<std::string> messages = FailureMessages();
    for (const std::string& message : messages) {
        ExpectTheVoice(message, true);
    }
}

TEST(Voice, TheTextsThatAreNoFailureSpeakTheSameWay) {
    ExpectTheVoice(ImportSummary(ProfileMerge{{{"집", {}}}, {}, {}}), false);
    for (const std::string& line : {UsageText()}) {
        ExpectTheVoice(line, false);
    }
}

TEST(SystemErrorMessageTest, OneFormWithTheCodeOnlyWhenThereIsOne) {
    const struct {
        const char* what;
        std::string systemText;
        std::uint32_t code;
        std::string_view next;
        std::string expected;
    } cases[] = {
        {"파일을 읽을 수 없습니다.", "액세스가 거부되었습니다.", 5, kTryAgain,
         "파일을 읽을 수 없습니다.\n\n액세스가 거부되었습니다. (시스템 오류 5)\n\n다시 시도하십시오."},
        // Code 0 is no reason: "the operation completed" would explain nothing.
        {"파일을 읽을 수 없습니다.", "작업을 완료했습니다.", 0, kTryAgain,
         "파일을 읽을 수 없습니다.\n\n다시 시도하십시오."},
        // A code the system has no text for still shows.
        {"메뉴를 만들 수 없습니다.", "", 1400, kStartAgain,
         "메뉴를 만들 수 없습니다.\n\n(시스템 오류 1400)\n\nIP Tarnelo를 다시 시작하십시오."},
        {"메뉴를 만들 수 없습니다. IP Tarnelo를 다시 시작하십시오.",
         "",
         0,
         {},
         "메뉴를 만들 수 없습니다. IP Tarnelo를 다시 시작하십시오."},
        // Without the first sentence: the reason and the next step, for a message that says what happened itself.
        {"", "디스크 공간이 부족합니다.", 112, kTryAgain,
         "디스크 공간이 부족합니다. (시스템 오류 112)\n\n다시 시도하십시오."},
        {"", "", 0, kTryAgain, "다시 시도하십시오."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SystemErrorMessage(c.what, c.systemText, c.code, c.next), c.expected);
    }
}

TEST(UserMessageOfTest, TheProgramsOwnWordsPassAndNothingElseDoes) {
    const std::string unknown =
        "알 수 없는 오류가 발생했습니다.\n\n다시 시도하십시오. 같은 오류가 계속되면 IP Tarnelo를 다시 "
        "시작하십시오.";
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"프로파일 파일에 저장할 수 없습니다.\nC:\\a.ini\n\n다시 시도하십시오.",
         "프로파일 파일에 저장할 수 없습니다.\nC:\\a.ini\n\n다시 시도하십시오."},
        {"std::bad_alloc", unknown},
        {"Assertion failure (ZelCaptionStyle, line 40)", unknown},
        {"text too long", unknown}, // a UTF-16 conversion
        {"NetBIOS buffer too large", unknown},
        {"basic_ios::clear: iostream error", unknown},
        {"Cannot assign a TZelCaptionStyle to a TFont", unknown},
        {"", unknown},
        {"\xED\x95", unknown}, // a cut sequence is no Korean
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UserMessageOf(c.text), c.shown) << c.text;
    }
    EXPECT_EQ(UserMessageOf(std::length_error("text too long"), kTryAgain),
              "알 수 없는 오류가 발생했습니다.\n\n다시 시도하십시오.");
    EXPECT_EQ(UserMessageOf(std::runtime_error("추적할 IP 주소를 입력하십시오.")), "추적할 IP 주소를 입력하십시오.");
}

TEST(WriteFailureTextTest, SaysWhyAndWhatToDoForTheFileItIs) {
    const std::string inUse = "다른 프로그램이 이 파일을 사용하고 있습니다. 그 프로그램을 닫은 뒤 다시 시도하십시오.";
    const struct {
        WriteFailure failure;
        WrittenFile file;
        std::string expected;
    } cases[] = {
        {{WriteFailure::Reason::InUse, {}, 32}, WrittenFile::ProfileFile, inUse},
        {{WriteFailure::Reason::InUse, {}, 32}, WrittenFile::ChosenFile, inUse},
        {{WriteFailure::Reason::Denied, {}, 5},
         WrittenFile::ProfileFile,
         "이 파일이나 폴더에 쓸 권한이 없습니다. 파일의 [속성]에서 [읽기 전용]을 해제하거나, IP Tarnelo가 Program "
         "Files처럼 보호된 폴더에 있으면 다른 폴더로 옮긴 뒤 다시 시도하십시오."},
        {{WriteFailure::Reason::Denied, {}, 5},
         WrittenFile::ChosenFile,
         "이 파일이나 폴더에 쓸 권한이 없습니다. 파일의 [속성]에서 [읽기 전용]을 해제하거나, 다른 폴더를 골라 다시 "
         "시도하십시오."},
        {{WriteFailure::Reason::System, "디스크 공간이 부족합니다.", 112},
         WrittenFile::ProfileFile,
         "디스크 공간이 부족합니다. (시스템 오류 112)\n\n다시 시도하십시오."},
        {{WriteFailure::Reason::System, "디스크 공간이 부족합니다.", 112},
         WrittenFile::ChosenFile,
         "디스크 공간이 부족합니다. (시스템 오류 112)\n\n다른 폴더나 이름을 골라 다시 시도하십시오."},
        {{}, WrittenFile::ProfileFile, "다시 시도하십시오."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WriteFailureText(c.failure, c.file), c.expected);
    }
}

} // namespace
} // namespace tarnelo
