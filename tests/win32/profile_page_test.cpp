// The first page of the real window, driven by window messages: the profile commands wired to their controls, the
// input box, errors shown from a handler, the profile file held or in UTF-8, and the image buttons' keyboard.

#include "win32/WindowFixture.h"

#include "app/frame/BusyCursor.h"
#include "app/frame/TfrmIP.h"
#include "app/shared/ControlIds.h"
#include "controls/buttons/ZelButton.h"
#include "controls/drawing/DcGuards.h"
#include "controls/drawing/ZelCommon.h"
#include "controls/util/WindowDpi.h"
#include "platform/win32/Handles.h"
#include "win32/ScratchData.h"
#include "win32/WindowDriver.h"

#include "StandIn.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <uxtheme.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarnelo {
namespace {

using namespace window_test;

// Each selection goes through the list's own change notice, so the profile loads as if the user
// had picked it. The check box then follows the profile's DHCP flag, and the five fields take the
// section's values.
TEST_F(WindowTest, SelectingAProfileLoadsItAndTheCheckBoxEmptiesTheFields) {
    WriteProfiles(kThreeProfiles);
    Open();

    // A case is the list index to pick, the check box state it should give, and the five fields in
    // the order Fields() returns them.
    const struct {
        int index;
        bool dhcp;
        std::vector<std::wstring> fields;
    } cases[] = {
        {1, false, {L"10.1.2.3", L"255.255.255.0", L"10.1.2.1", L"10.1.0.53", L"10.1.0.54"}},
        {2, true, {L"typed while DHCP", L"", L"", L"", L""}},
        {0, true, kNoFields},
    };
    // The cases run one after another on one open window, so each selection replaces whatever the
    // one before it left on screen.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        UserSelectsProfile(c.index);
        EXPECT_EQ(AutoChecked(), c.dhcp);
        EXPECT_EQ(Fields(), c.fields);
    }

    // Office is loaded first so the fields hold an address; checking the box must then empty every
    // one of them.
    UserSelectsProfile(1);
    Click(idChkAuto); // the user checks "자동"
    EXPECT_TRUE(AutoChecked());
    EXPECT_EQ(Fields(), kNoFields);
}

// Only the gateway is changed on screen. The saved section must take the new gateway and keep the
// address that was loaded, 10.1.2.3.
TEST_F(WindowTest, SaveWritesTheFieldsIntoTheSelectedProfile) {
    WriteProfiles(kThreeProfiles);
    Open();
    UserSelectsProfile(1);
    ::SetWindowTextW(Control(idTxtGateWay), L"10.1.2.254");
    Click(idBtnSaveProfile);
    EXPECT_EQ(ReadProfileValue(L"Office", L"Gateway"), L"10.1.2.254");
    EXPECT_EQ(ReadProfileValue(L"Office", L"IPAddress"), L"10.1.2.3");
}

// Each case writes a new three-profile file and opens a new window, so a profile added in one case
// never shows in the next.
TEST_F(WindowTest, AddAsksForTheNameInTheInputBox) {
    // A case is the name typed, the key that ends the box, the list expected afterwards, and the
    // index expected to be selected, -1 for none.
    const struct {
        const char* name;
        std::wstring typed;
        UINT key; // Enter presses OK, Esc Cancel
        std::vector<std::wstring> profiles;
        int selected;
    } cases[] = {
        {"OK", L"New one", VK_RETURN, {L"Home", L"Office", L"Lab", L"New one"}, 3},
        {"Cancel", L"Not this", VK_ESCAPE, {L"Home", L"Office", L"Lab"}, -1},
        {"same name in other case", L"OFFICE", VK_RETURN, {L"Home", L"Office", L"Lab"}, -1},
        {"empty", L"", VK_RETURN, {L"Home", L"Office", L"Lab"}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteProfiles(kThreeProfiles);
        Open();
        ::SetWindowTextW(Control(idTxtIPAddress), L"192.0.2.7");

        // These are filled inside the box's handler while the box is up, and are checked only
        // after it has closed.
        std::wstring caption;
        std::wstring prompt;
        LRESULT limit = 0;
        {
            // The characters go in one by one as WM_CHAR, as typing would, so the edit's text
            // limit applies. The key is posted so that it passes through the box's own message
            // loop after the characters.
            MessageBoxes boxes({[&](HWND box) {
                caption = Text(box);
                prompt = StaticTexts(box);
                const HWND edit = ::FindWindowExW(box, nullptr, L"Edit", nullptr);
                limit = ::SendMessageW(edit, EM_GETLIMITTEXT, 0, 0);
                for (const wchar_t ch : c.typed) {
                    ::SendMessageW(edit, WM_CHAR, ch, 0);
                }
                ::PostMessageW(edit, WM_KEYDOWN, c.key, 0);
            }});
            Click(idBtnAddProfile);
            EXPECT_TRUE(MessageBoxes::Done());
        }
        EXPECT_EQ(caption, L"프로파일 추가");
        EXPECT_EQ(prompt, L"새로 추가할 프로파일의 이름을 입력하세요");
        // The input box caps a name at 255 characters.
        EXPECT_EQ(limit, 255);
        EXPECT_EQ(ListItems(Control(idCbProfile)), c.profiles);
        EXPECT_EQ(ProfileIndex(), c.selected);
        // Only an added profile is written. Its new section holds the address typed before Add was
        // clicked.
        if (c.selected >= 0) {
            EXPECT_EQ(ReadProfileValue(c.typed.c_str(), L"IPAddress"), L"192.0.2.7");
        }
        // The window is closed so that the next case's Open starts from a new one.
        Close();
    }
}

// Home, the first profile, is deleted. Office then moves to index 0 and is loaded: a static
// address, so the box is clear and the first field holds Office's address.
TEST_F(WindowTest, DeleteErasesTheSelectedProfileAndLoadsTheFirst) {
    WriteProfiles(kThreeProfiles);
    Open();
    UserSelectsProfile(0);
    Click(idBtnDelProfile);
    EXPECT_EQ(ListItems(Control(idCbProfile)), (std::vector<std::wstring>{L"Office", L"Lab"}));
    EXPECT_EQ(ProfileIndex(), 0);
    EXPECT_FALSE(AutoChecked());
    EXPECT_EQ(Fields()[0], L"10.1.2.3");
}

TEST_F(WindowTest, AnErrorInAHandlerIsShownAndTheWindowGoesOn) {
    // A folder where the profile file should be: it cannot be read, which first show says, and every write is
    // refused.
    std::filesystem::create_directory(ProfilePath());
    // This holds the text of the box shown while the window opens, before Open returns.
    std::wstring firstShow;
    {
        MessageBoxes boxes({[&](HWND errorBox) {
            firstShow = StaticTexts(errorBox);
            ::PostMessageW(errorBox, WM_COMMAND, IDOK, 0);
        }});
        Open();
        EXPECT_TRUE(MessageBoxes::Done());
    }
    // The error shown at first show must name the path it could not read.
    EXPECT_NE(firstShow.find(ProfilePath().wstring()), std::wstring::npos) << firstShow;

    std::wstring caption;
    std::wstring message;
    {
        // The handlers answer boxes in the order they appear: first the input box gets a name,
        // then the error box from the refused write.
        MessageBoxes boxes({
            [](HWND inputBox) {
                ::SetWindowTextW(::FindWindowExW(inputBox, nullptr, L"Edit", nullptr), L"Refused");
                ::PostMessageW(inputBox, WM_COMMAND, IDOK, 0);
            },
            [&](HWND errorBox) {
                caption = Text(errorBox);
                message = StaticTexts(errorBox);
                ::PostMessageW(errorBox, WM_COMMAND, IDOK, 0);
            },
        });
        Click(idBtnAddProfile);
        EXPECT_TRUE(MessageBoxes::Done());
    }
    EXPECT_EQ(caption, L"IP Tarnelo");
    EXPECT_NE(message.find(ProfilePath().wstring()), std::wstring::npos) << message; // the refused file
    // Once the error box is dismissed, the window is enabled and still takes input.
    EXPECT_TRUE(::IsWindowEnabled(form_->Handle()));
    // Nothing was read and nothing was added, so the list stays empty.
    EXPECT_EQ(::SendMessageW(Control(idCbProfile), CB_GETCOUNT, 0, 0), 0);

    // Still answering: the check box handler runs.
    ::SetWindowTextW(Control(idTxtIPAddress), L"x");
    Click(idChkAuto);
    EXPECT_EQ(Fields(), kNoFields);
}

// Reads the profile file's bytes as they stand.
std::string ProfileBytes() {
    // The file is read in binary so that CRLF line ends and non-ASCII bytes compare exactly.
    std::ifstream in(ProfilePath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Clicks a button and answers the boxes it brings: the input box with a name, every other box with OK. Answers the
// texts of the boxes other than the input box.
std::vector<std::wstring> ClickThroughBoxes(TfrmIP& form, HWND button, int boxes, const wchar_t* name = L"New") {
    // This collects the texts of the error boxes only; input boxes are left out.
    std::vector<std::wstring> texts;
    std::vector<std::function<void(HWND)>> actions;
    // One action is set up per expected box. With boxes set to 0, the click must bring no box at
    // all.
    for (int i = 0; i < boxes; ++i) {
        actions.emplace_back([&texts, name](HWND box) {
            // A box with an Edit child is taken for the input box; any other box is recorded as an
            // error.
            if (const HWND edit = ::FindWindowExW(box, nullptr, L"Edit", nullptr)) {
                ::SetWindowTextW(edit, name);
            } else {
                texts.push_back(StaticTexts(box));
            }
            ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        });
    }
    // The catcher lives until return, so the boxes raised by the click and by the messages Settle
    // then handles are all answered.
    const MessageBoxes catcher(std::move(actions));
    ::SendMessageW(button, BM_CLICK, 0, 0);
    window_driver::Settle(form);
    EXPECT_TRUE(MessageBoxes::Done());
    return texts;
}

TEST_F(WindowTest, AProfileFileHeldByAnotherProgramIsNeitherTakenForEmptyNorWritten) {
    WriteProfiles(kThreeProfiles);
    Open();
    UserSelectsProfile(1);                                       // Office: a static address
    ::SetWindowTextW(Control(idTxtSecondaryDNS), L"192.0.2.54"); // typed, not saved
    // This snapshot includes the typed secondary DNS, which the held file must not overwrite.
    const std::vector<std::wstring> shown = Fields();

    {
        // Held without sharing, as an editor or a backup tool may hold it.
        const win32::unique_hfile held(::CreateFileW(ProfilePath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                                     FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held);
        // Every refused command must bring exactly one error box, and that box must name the file.
        const auto expectOneBoxNamingTheFile = [](const std::vector<std::wstring>& texts) {
            EXPECT_EQ(texts.size(), 1U);
            for (const std::wstring& text : texts) {
                EXPECT_NE(text.find(ProfilePath().wstring()), std::wstring::npos) << text;
            }
        };

        {
            std::vector<std::wstring> texts;
            MessageBoxes boxes({[&](HWND box) {
                texts.push_back(StaticTexts(box));
                ::PostMessageW(box, WM_COMMAND, IDOK, 0);
            }});
            // Selecting Home while the file is unreadable must report the failure rather than load
            // defaults.
            UserSelectsProfile(0); // Home uses DHCP: read as defaults it would check the box and empty the fields
            EXPECT_TRUE(MessageBoxes::Done());
            ASSERT_EQ(texts.size(), 1U);
            EXPECT_NE(texts[0].find(L"읽을 수 없습니다"), std::wstring::npos) << texts[0];
            EXPECT_NE(texts[0].find(ProfilePath().wstring()), std::wstring::npos) << texts[0];
        }
        EXPECT_FALSE(AutoChecked());
        EXPECT_EQ(Fields(), shown);
        // The fields kept on screen are not Home's, so the list shows no selection.
        EXPECT_EQ(ProfileIndex(), -1) << "the fields are not Home's";

        // Apply takes what is on screen: the static address, never DHCP.
        {
            // netsh runs are recorded rather than carried out while this environment lives.
            const standin::Environment netsh;
            EXPECT_TRUE(ClickThroughBoxes(*form_, Control(idBtnApplyProfile), 0).empty());
            const std::vector<standin::Record> runs = netsh.Records();
            // Three runs are expected and none of them may mention dhcp, so the address on screen
            // was applied.
            EXPECT_EQ(runs.size(), 3U); // the DNS servers, then the address
            for (const standin::Record& run : runs) {
                EXPECT_EQ(run.commandLine.find("dhcp"), std::string::npos) << run.commandLine;
            }
        }

        ::SendMessageW(Control(idCbProfile), CB_SETCURSEL, 1, 0);
        // Save brings one box, Add two (the name, then the error), and Delete one.
        for (const auto& [button, boxes] :
             {std::pair{idBtnSaveProfile, 1}, {idBtnAddProfile, 2}, {idBtnDelProfile, 1}}) {
            SCOPED_TRACE(button);
            expectOneBoxNamingTheFile(ClickThroughBoxes(*form_, Control(button), boxes));
        }
        EXPECT_FALSE(AutoChecked());
        EXPECT_EQ(Fields(), shown);
        EXPECT_EQ(ListItems(Control(idCbProfile)), (std::vector<std::wstring>{L"Home", L"Office", L"Lab"}));
    }
    // Once the handle is released, the file must be byte for byte what was written before.
    EXPECT_EQ(ProfileBytes(), kThreeProfiles);
}

TEST_F(WindowTest, AUtf8ProfileFileIsNamedOnceAtFirstShowAndNeverWritten) {
    // The first section name is ASCII; the second is Korean in UTF-8 bytes.
    const std::string utf8 = "[Office]\r\nUseDHCP=0\r\nIPAddress=10.1.2.3\r\n[사무실]\r\nUseDHCP=0\r\n";
    WriteProfiles(utf8);
    std::vector<std::wstring> texts;
    {
        MessageBoxes boxes({[&](HWND box) {
            texts.push_back(StaticTexts(box));
            ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        }});
        Open();
        EXPECT_TRUE(MessageBoxes::Done());
    }
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_NE(texts[0].find(L"UTF-8"), std::wstring::npos) << texts[0];
    EXPECT_NE(texts[0].find(ProfilePath().wstring()), std::wstring::npos) << texts[0];
    // The section that can be read is still listed.
    EXPECT_EQ(ListItems(Control(idCbProfile)).at(0), L"Office") << "what can be read is listed";

    UserSelectsProfile(0);
    EXPECT_EQ(Fields()[0], L"10.1.2.3");
    // Each write command is refused with the very text shown at first show.
    for (const auto& [button, boxes] : {std::pair{idBtnSaveProfile, 1}, {idBtnAddProfile, 2}, {idBtnDelProfile, 1}}) {
        const std::vector<std::wstring> refused = ClickThroughBoxes(*form_, Control(button), boxes);
        EXPECT_EQ(refused, texts) << "the same message, for control " << button;
    }
    EXPECT_EQ(ProfileBytes(), utf8);
}

// A gateway holding a line break is refused before anything is written, so no extra section can
// enter the file.
TEST_F(WindowTest, AFieldWithALineBreakIsRefusedAtSaveAndAdd) {
    WriteProfiles(kThreeProfiles);
    Open();
    UserSelectsProfile(1);
    // A paste keeps the first line only; another program can set any text.
    ::SetWindowTextW(Control(idTxtGateWay), L"10.1.2.1\r\n[Home]");

    // Save and Add each end in one error box, which names the gateway field by its label.
    for (const auto& [button, boxes] : {std::pair{idBtnSaveProfile, 1}, {idBtnAddProfile, 2}}) {
        const std::vector<std::wstring> texts = ClickThroughBoxes(*form_, Control(button), boxes);
        ASSERT_EQ(texts.size(), 1U);
        EXPECT_NE(texts[0].find(L"기본 게이트웨이"), std::wstring::npos) << texts[0];
    }
    EXPECT_EQ(ProfileBytes(), kThreeProfiles);
    EXPECT_EQ(ListItems(Control(idCbProfile)), (std::vector<std::wstring>{L"Home", L"Office", L"Lab"}));
}

// The image buttons are push buttons to the keyboard: Enter on the focused one presses it, and they stay
// owner-drawn while the focus passes over them (the dialog keyboard restyles push buttons as it moves).
TEST_F(WindowTest, EnterPressesTheFocusedImageButtonAndTheButtonsStayOwnerDrawn) {
    WriteProfiles(kThreeProfiles);
    Open();
    ::SetForegroundWindow(form_->Handle());
    // Each button is focused, then a Tab goes through PreTranslate as the main loop would pass it,
    // so the dialog keyboard gets the chance to restyle the buttons.
    const int buttons[] = {idBtnApplyProfile, idBtnAddProfile, idBtnDelProfile, idBtnSaveProfile};
    for (const int id : buttons) {
        ::SetFocus(Control(id));
        MSG tab{::GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
        form_->PreTranslate(tab);
    }
    // All seven image buttons must keep the owner-drawn style.
    for (const int id : {idBtnApplyProfile, idBtnAddProfile, idBtnDelProfile, idBtnSaveProfile, idBtnIPtoHost,
                         idBtnHostToIP, idBtnSendMsg}) {
        EXPECT_EQ(::GetWindowLongPtrW(Control(id), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW) << id;
    }

    // Add asks for a name; cancelled, nothing changes.
    const MessageBoxes boxes({[](HWND box) { ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0); }});
    ::SetFocus(Control(idBtnAddProfile));
    MSG enter{::GetFocus(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    // PreTranslate takes the Enter on the focused button and reports it as handled.
    EXPECT_TRUE(form_->PreTranslate(enter));
    MSG pending{};
    // This pumps what the Enter queued, sending each message through PreTranslate first, as the
    // main loop does.
    while (::PeekMessageW(&pending, nullptr, 0, 0, PM_REMOVE)) {
        if (!form_->PreTranslate(pending)) {
            ::TranslateMessage(&pending);
            ::DispatchMessageW(&pending);
        }
    }
    // Exactly one box, the input box, shows that Enter pressed Add once. It was cancelled, so the
    // list is unchanged.
    ASSERT_EQ(MessageBoxes::Seen().size(), 1U);
    EXPECT_TRUE(MessageBoxes::Done());
    EXPECT_EQ(ListItems(Control(idCbProfile)), (std::vector<std::wstring>{L"Home", L"Office", L"Lab"}));
}

} // namespace
} // namespace tarnelo
