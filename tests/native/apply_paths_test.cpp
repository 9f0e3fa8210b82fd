// Every way of applying against the one table of tests/ApplyCases.h: the window with rights, the window through the
// elevated copy, and a shortcut's /apply give the same netsh lines, or the same refusal with nothing run.

#include "ipconfig/ProfileApplication.h"
#include "ipconfig/ProfileFields.h"
#include "ipconfig/ProfileStore.h"
#include "ipconfig/ShortcutApply.h"

#include "ApplyFakes.h"
#include "ProfileFakes.h"
#include "tests/ApplyCases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnelo {
namespace {

using apply_cases::ApplyCase;
using apply_fakes::FakeElevation;
using apply_fakes::FakeRunner;
using profile_fakes::FakeDialogs;
using profile_fakes::FakePrivateProfile;
using profile_fakes::FakeProfileView;

// Blanks and Hangul, as connection names on a Korean Windows have them.
const std::string kConnection = "로컬 영역 연결 2";
const std::vector<std::string> kConnections = {"LAN", kConnection};

FakeProfileView Showing(const Profile& values, const std::string& connection) {
    FakeProfileView view;
    view.SetConnectionItems({connection});
    view.SetConnectionIndex(0);
    view.autoChecked = values.UseDHCP;
    ShowFields(view, values);
    return view;
}

class ApplyPaths : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(ApplyPaths, TheWindowWithRightsRunsTheLinesOrRefuses) {
    const ApplyCase& c = GetParam();
    const FakeProfileView view = Showing(c.values, kConnection);
    FakeRunner runner;
    FakeElevation elevated;
    FakeDialogs dialogs;

    ApplyProfile(view, runner, elevated, dialogs);

    EXPECT_EQ(runner.commands, apply_cases::LinesFor(c, kConnection));
    EXPECT_EQ(dialogs.errors, c.refusal.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.refusal});
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_P(ApplyPaths, TheWindowThroughTheCopyRunsTheSameLinesOrRefusesBeforeThePrompt) {
    const ApplyCase& c = GetParam();
    const FakeProfileView view = Showing(c.values, kConnection);
    FakeRunner here;
    FakeRunner copy;
    FakeElevation elevation = FakeElevation::WithCopy(kConnections, copy);
    FakeDialogs dialogs;

    ApplyProfile(view, here, elevation, dialogs);

    EXPECT_TRUE(here.commands.empty());
    EXPECT_EQ(copy.commands, apply_cases::LinesFor(c, kConnection));
    EXPECT_EQ(elevation.jobs.size(), c.refusal.empty() ? 1u : 0u) << "a refusal asks for no rights";
    EXPECT_EQ(dialogs.errors, c.refusal.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.refusal});
}

// The copy checks for itself what it is sent, whoever sent it.
TEST_P(ApplyPaths, TheCopyGivenTheJobDirectlyRunsTheSameLinesOrRefuses) {
    const ApplyCase& c = GetParam();
    FakeRunner copy;

    const auto answer = DecodeOutcome(AnswerElevatedJob(EncodeRequest({kConnection, c.values}), kConnections, copy));

    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(copy.commands, apply_cases::LinesFor(c, kConnection));
    EXPECT_EQ(answer->kind, c.refusal.empty() ? ApplyOutcome::Kind::Ran : ApplyOutcome::Kind::Refused);
    EXPECT_EQ(answer->problem, c.refusal);
}

TEST_P(ApplyPaths, AShortcutRunsTheSameLinesOrEndsWithCode7) {
    const ApplyCase& c = GetParam();
    for (const bool withRights : {true, false}) {
        SCOPED_TRACE(withRights ? "with rights" : "through the copy");
        constexpr const char* kPath = R"(C:\Tools\IPTarnelo.ini)";
        FakePrivateProfile file;
        FakePrivateProfile::Section section{"프로파일", {{"UseDHCP", c.values.UseDHCP ? "1" : "0"}}};
        for (const ProfileField& field : kProfileFields) {
            section.keys.emplace_back(field.key, c.values.*field.member);
        }
        file.files[kPath] = {section};
        file.bytes[kPath] = "[Home]\r\n"; // what the first look sees: a file in the code page
        ProfileStore store(file, kPath);
        FakeRunner here;
        FakeRunner copy;
        FakeElevation elevation = FakeElevation::WithCopy(kConnections, copy);
        elevation.elevated = withRights;

        const ShortcutResult result = ApplyFromShortcut("프로파일", kConnection, store, kConnections, here, elevation);

        EXPECT_EQ((withRights ? here : copy).commands, apply_cases::LinesFor(c, kConnection));
        EXPECT_TRUE((withRights ? copy : here).commands.empty());
        EXPECT_EQ(result.code, c.refusal.empty() ? ExitCode::Applied : ExitCode::ValuesRefused);
        EXPECT_EQ(result.message, c.refusal);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ApplyPaths, ::testing::ValuesIn(apply_cases::Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A connection's name goes to netsh inside double quotes: one that cannot stand there whole is refused on every
// path, and none runs.
TEST(ApplyConnectionName, ThatCannotBeQuotedWholeIsRefusedEverywhere) {
    const Profile dhcp{};
    const struct {
        const char* name;
        std::string connection;
        const char* refusal; // the start of the message
    } cases[] = {
        {"NoneSelected", "", "네트워크 연결을 고르지 않아서 아무것도 적용하지 않았습니다."},
        {"Quote", "LAN\" static 1.2.3.4 & calc & \"",
         "네트워크 연결의 이름에 큰따옴표나 넣을 수 없는 문자(줄 바꿈 등)가 있어서"},
        {"Tab", "LAN\tx", "네트워크 연결의 이름에 큰따옴표나 넣을 수 없는 문자(줄 바꿈 등)가 있어서"},
        {"LineBreak", "LAN\r\nx", "네트워크 연결의 이름에 큰따옴표나 넣을 수 없는 문자(줄 바꿈 등)가 있어서"},
        {"Delete", "LAN\x7f", "네트워크 연결의 이름에 큰따옴표나 넣을 수 없는 문자(줄 바꿈 등)가 있어서"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Listed by the system, as a hostile registry could list it.
        const std::vector<std::string> connections = {c.connection};
        FakeRunner runner;
        FakeRunner copy;
        FakeElevation elevated;
        FakeElevation notElevated = FakeElevation::WithCopy(connections, copy);
        for (FakeElevation* rights : {&elevated, &notElevated}) {
            FakeDialogs dialogs;
            ApplyProfile(Showing(dhcp, c.connection), runner, *rights, dialogs);
            ASSERT_EQ(dialogs.errors.size(), 1u);
            EXPECT_EQ(dialogs.errors[0].rfind(c.refusal, 0), 0u) << dialogs.errors[0];
        }
        const auto answer = DecodeOutcome(AnswerElevatedJob(EncodeRequest({c.connection, dhcp}), connections, copy));
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->problem.rfind(c.refusal, 0), 0u) << answer->problem;
        EXPECT_TRUE(runner.commands.empty());
        EXPECT_TRUE(copy.commands.empty());
        EXPECT_TRUE(notElevated.jobs.empty());
    }
}

} // namespace
} // namespace tarnelo
