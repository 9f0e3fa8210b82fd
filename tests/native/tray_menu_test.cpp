/*
 * Checks BuildTrayMenu, which turns a TrayMenuInput into a tree of MenuItems. The input holds
 * profile names, recently used names, the current profile, connection names, the current
 * connection and the run-at-startup flag. Recent profiles come first, the others after them or in
 * a submenu, then a fixed tail. Every command item carries a numeric id that TrayCommandOf maps
 * back to a kind and an index into its list. SplitIntoLevels cuts a list too long for one level
 * into submenus named by their first and last items.
 */
#include "ipconfig/TrayMenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace tarnelo {
namespace {

using Kind = TrayCommand::Kind;

// Gives stem0 to stem(count - 1), so an index into the result is the number in the name.
std::vector<std::string> Numbered(const char* stem, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back(stem + std::to_string(i));
    }
    return names;
}

// A level as one line a item: "v name" for a checked command, "name >" for a submenu, "-" for a separator.
std::vector<std::string> Shown(const std::vector<MenuItem>& items) {
    std::vector<std::string> lines;
    for (const MenuItem& item : items) {
        switch (item.kind) {
        case MenuItem::Kind::Separator:
            lines.push_back("-");
            break;
        case MenuItem::Kind::Submenu:
            lines.push_back(item.text + " >");
            break;
        case MenuItem::Kind::Command:
            // Checked commands are prefixed with v and disabled ones marked (off); the two marks
            // are independent.
            lines.push_back((item.checked ? "v " : "") + item.text + (item.enabled ? "" : " (off)"));
            break;
        }
    }
    return lines;
}

// Throws rather than returning nothing, so a missing submenu fails the calling test with a
// message.
const MenuItem& SubmenuNamed(const std::vector<MenuItem>& items, const std::string& text) {
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Kind::Submenu && item.text == text) {
            return item;
        }
    }
    throw std::runtime_error("no submenu " + text);
}

// Every command below these items, in menu order, and the most items any level holds.
void Walk(const std::vector<MenuItem>& items, std::vector<const MenuItem*>& commands, std::size_t& widest) {
    // Separators and submenus count toward a level's size, since each takes a line in the menu.
    widest = std::max(widest, items.size());
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Kind::Submenu) {
            Walk(item.items, commands, widest);
        } else if (item.kind == MenuItem::Kind::Command) {
            commands.push_back(&item);
        }
    }
}

// Every built menu ends with these lines, so the expected first levels are written as their own
// head plus this tail.
const std::vector<std::string> kTail = {"-", "네트워크 연결 >",      "-", "가져오기…", "내보내기…",
                                        "-", "Windows 시작 시 실행", "-", "열기",      "종료"};

std::vector<std::string> WithTail(std::vector<std::string> head) {
    head.insert(head.end(), kTail.begin(), kTail.end());
    return head;
}

// Recent names match profiles regardless of case: lab picks Lab, and p7 checks P7.
TEST(TrayMenuTest, RecentProfilesComeFirstAndTheMatchingOneIsChecked) {
    const struct {
        const char* what;
        TrayMenuInput input;
        std::vector<std::string> first; // the first level
        std::vector<std::string> rest;  // the submenu of the rest, when there is one
    } cases[] = {
        {"a short list shows whole, the recent ones first; a gone recent one is left out",
         {{"Office", "집", "Lab"}, {"lab", "지워짐"}, "집", {}, {}, false},
         WithTail({"Lab", "Office", "v 집"}),
         {}},
        {"no match, no check", {{"Office", "집"}, {}, std::nullopt, {}, {}, false}, WithTail({"Office", "집"}), {}},
        {"a long list: the recent ones, then the rest in a submenu, the matching one checked there",
         {Numbered("P", 12), {"P3", "P1"}, "p7", {}, {}, false},
         WithTail({"P3", "P1", "다른 프로파일 >"}),
         {"P0", "P2", "P4", "P5", "P6", "v P7", "P8", "P9", "P10", "P11"}},
        {"a long list used never: all in the submenu",
         {Numbered("P", 9), {}, std::nullopt, {}, {}, false},
         WithTail({"프로파일 >"}),
         {"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8"}},
        {"no profile", {{}, {"Office"}, std::nullopt, {}, {}, false}, WithTail({"(프로파일 없음) (off)"}), {}},
        {"an ampersand in a name is shown, not taken for an access key",
         {{"R&D"}, {}, std::nullopt, {}, {}, false},
         WithTail({"R&&D"}),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<MenuItem> menu = BuildTrayMenu(c.input);
        EXPECT_EQ(Shown(menu), c.first);
        if (!c.rest.empty()) {
            // The submenu holding the profiles is the last line before the tail. In the third case
            // there are 13 lines, so the index is 13 - 10 - 1 = 2, and the two characters cut next
            // are the " >" mark.
            const std::string name = c.first.at(c.first.size() - kTail.size() - 1);
            EXPECT_EQ(Shown(SubmenuNamed(menu, name.substr(0, name.size() - 2)).items), c.rest);
        }
    }
}

TEST(TrayMenuTest, EachItemAnswersWhatItStandsFor) {
    TrayMenuInput input{{"Office", "집", "Lab"}, {"Lab"}, std::nullopt, {"이더넷", "Wi-Fi"}, "Wi-Fi", true};
    const std::vector<MenuItem> menu = BuildTrayMenu(input);

    // The index points into the full profile list, not the menu: Lab is third in the file though
    // shown first.
    EXPECT_EQ(TrayCommandOf(menu[0].command), (TrayCommand{Kind::ApplyProfile, 2})) << "Lab";
    EXPECT_EQ(TrayCommandOf(menu[2].command), (TrayCommand{Kind::ApplyProfile, 1})) << "집";
    const MenuItem& connections = SubmenuNamed(menu, "네트워크 연결");
    EXPECT_EQ(Shown(connections.items), (std::vector<std::string>{"이더넷", "v Wi-Fi"}));
    EXPECT_EQ(TrayCommandOf(connections.items[1].command), (TrayCommand{Kind::PickConnection, 1}));
    const std::vector<std::pair<std::string, Kind>> fixed = {{"가져오기…", Kind::Import},
                                                             {"내보내기…", Kind::Export},
                                                             {"Windows 시작 시 실행", Kind::RunAtStartup},
                                                             {"열기", Kind::Open},
                                                             {"종료", Kind::Exit}};
    for (const auto& [text, kind] : fixed) {
        const auto item = std::find_if(menu.begin(), menu.end(), [&](const MenuItem& i) { return i.text == text; });
        ASSERT_NE(item, menu.end()) << text;
        // Fixed commands all carry index 0, and only the startup item is checked, because the
        // input's flag is true.
        EXPECT_EQ(TrayCommandOf(item->command), (TrayCommand{kind, 0})) << text;
        EXPECT_EQ(item->checked, kind == Kind::RunAtStartup) << text;
    }
    EXPECT_EQ(TrayCommandOf(0), std::nullopt);
    EXPECT_EQ(TrayCommandOf(6), std::nullopt);
}

TEST(TrayMenuTest, NoLevelHoldsTwentyItemsAndEveryProfileIsThereOnceInOrder) {
    // Counts run just under, at and far above twenty, with 25 connections, so both the profiles
    // and the connection submenu have to be split.
    for (const int count : {8, 9, 19, 20, 27, 400, 5000}) {
        SCOPED_TRACE(count);
        const std::vector<std::string> names = Numbered("프로파일 ", count);
        TrayMenuInput input{names, Numbered("프로파일 ", 8), std::nullopt, Numbered("연결 ", 25), "연결 3", false};
        const std::vector<MenuItem> menu = BuildTrayMenu(input);

        std::vector<const MenuItem*> commands;
        std::size_t widest = 0;
        Walk(menu, commands, widest);
        EXPECT_LT(widest, 20U);
        std::vector<std::string> profiles;
        std::set<std::uint32_t> ids;
        for (const MenuItem* item : commands) {
            // insert reports false for an id already seen, so a repeated id fails here.
            EXPECT_TRUE(ids.insert(item->command).second) << "id " << item->command << " twice";
            if (const auto command = TrayCommandOf(item->command); command && command->kind == Kind::ApplyProfile) {
                // Each profile command's index must lead back to its own name.
                EXPECT_EQ(item->text, names.at(command->index));
                profiles.push_back(item->text);
            }
        }
        EXPECT_EQ(profiles, names) << "the recent eight first, then the rest in file order";
    }
}

TEST(SplitIntoLevelsTest, SharesALongListOutEvenlyAndNamesEachPartByItsRange) {
    std::vector<MenuItem> items;
    for (const std::string& name : Numbered("n", 20)) {
        MenuItem item;
        item.text = name;
        item.command = 1;
        items.push_back(item);
    }
    const std::vector<MenuItem> levels = SplitIntoLevels(items);
    // Twenty items are shared ten and ten, and each part is named by its first and last text
    // joined with an en dash.
    EXPECT_EQ(Shown(levels), (std::vector<std::string>{"n0 – n9 >", "n10 – n19 >"}));
    EXPECT_EQ(levels[1].items.size(), 10U);

    // Nineteen items fit one level, so a list is split only from twenty items on.
    items.resize(19);
    EXPECT_EQ(SplitIntoLevels(items), items) << "a list that fits stays as it is";
}

} // namespace
} // namespace tarnelo
