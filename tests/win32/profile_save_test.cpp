// A save writes a new file beside the profile file and puts it in its place: whatever fails or stops on the way,
// the profile file is the old one or the new one, whole, and no file of the save's own is left in the folder.
#include "ipconfig/ProfileLines.h"
#include "ipconfig/ProfileStore.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Module.h"
#include "platform/win32/PrivateProfile.h"
#include "platform/win32/Utf16.h"
#include "text/Failure.h"
#include "text/StoredText.h"
#include "win32/ProfileFolder.h"
#include "win32/ScratchData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tarnelo {
namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::StartsWith;

// What a refused save ends with: why, as the system said it, and what to do.
constexpr const char* kInUse = "다른 프로그램이 이 파일을 사용하고 있습니다. 그 프로그램을 닫은 뒤 다시 시도하십시오.";
constexpr const char* kDenied =
    "이 파일이나 폴더에 쓸 권한이 없습니다. 파일의 [속성]에서 [읽기 전용]을 해제하거나, IP "
    "Tarnelo가 Program Files처럼 보호된 폴더에 있으면 다른 폴더로 옮긴 뒤 다시 시도하십시오.";

// A comment in code page 949 ("사무실"), a blank line, no line end at the end.
const std::string kOriginal =
    "; \xBB\xE7\xB9\xAB\xBD\xC7\r\n[Office]\r\nUseDHCP=1\r\nIPAddress=10.1.2.3\r\n\r\n[Home]\r\nUseDHCP=1";
const Profile kSaved{false, "10.9.9.9", "255.0.0.0", "", "", ""};

class ProfileSaveTest : public profile_folder::ProfileFolderTest {
protected:
    // Every name in the folder: the profile file, and whatever a save left behind. Wine's ReplaceFileW makes a file
    // "rf<hex>.tmp" of its own to move the old file to, and leaves it behind when that move is refused; Windows
    // makes none.
    std::vector<std::wstring> Names() const {
        std::vector<std::wstring> names;
        for (const auto& entry : fs::directory_iterator(folder_.Get())) {
            const std::wstring name = entry.path().filename().wstring();
            if (!(name.starts_with(L"rf") && name.ends_with(L".tmp"))) {
                names.push_back(name);
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Saves through the given steps; the refusal's message, or nothing when the save went through.
    std::optional<std::string> Save(win32::SaveSteps steps) {
        win32::PrivateProfile file(steps);
        ProfileStore store(file, Path());
        try {
            store.SaveProfile("Office", kSaved);
        } catch (const Failure& error) {
            return error.what();
        }
        return std::nullopt;
    }

    // A refusal's first sentence and the file; what follows says why.
    std::string Refusal() const { return "프로파일 파일에 저장할 수 없습니다.\n" + Path() + "\n\n"; }

    void ExpectRefused(const std::optional<std::string>& refusal, const std::string& why) const {
        ASSERT_TRUE(refusal.has_value()) << "saved";
        EXPECT_THAT(*refusal, StartsWith(Refusal()));
        EXPECT_THAT(*refusal, EndsWith(why));
    }
};

const std::vector<std::wstring> kProfileFileAlone = {L"IP.Tarnelo.ini"};

// The file as a save of kSaved into kOriginal leaves it.
std::string SavedBytes() {
    return "; "
           "\xBB\xE7\xB9\xAB\xBD\xC7\r\n[Office]\r\nUseDHCP=0\r\nIPAddress=10.9.9.9\r\nSubnetMask=255.0.0.0\r\nGateway="
           "\r\n"
           "PrimaryDNS=\r\nSecondaryDNS=\r\n\r\n[Home]\r\nUseDHCP=1";
}

bool WriteHalfThenFail(HANDLE file, std::string_view bytes) {
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size() / 2), &written, nullptr);
    ::SetLastError(ERROR_DISK_FULL);
    return false;
}

bool FlushFails(HANDLE) {
    ::SetLastError(ERROR_IO_DEVICE);
    return false;
}

bool ReplaceRefused(const wchar_t*, const wchar_t*) {
    ::SetLastError(ERROR_UNABLE_TO_REMOVE_REPLACED);
    return false;
}

// The replace took the old file away, then could not rename the new one (documented for ReplaceFileW).
bool ReplaceStopsHalfway(const wchar_t* replaced, const wchar_t*) {
    const std::wstring away = std::wstring(replaced) + L".gone";
    ::MoveFileExW(replaced, away.c_str(), 0);
    ::DeleteFileW(away.c_str());
    ::SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
    return false;
}

// A replace that opens the old file sharing only reading and deleting, so that it is refused while anyone holds the
// file for writing, as the save itself does until it lets go.
bool ReplaceThatSharesNoWriting(const wchar_t* replaced, const wchar_t* replacement) {
    if (!win32::unique_hfile(::CreateFileW(replaced, DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))) {
        ::SetLastError(ERROR_UNABLE_TO_REMOVE_REPLACED);
        return false;
    }
    return win32::SaveSteps::System().replace(replaced, replacement);
}

bool ReplaceNotSupported(const wchar_t*, const wchar_t*) {
    ::SetLastError(ERROR_NOT_SUPPORTED);
    return false;
}

// The system's steps with one of them changed.
template <typename Change> win32::SaveSteps With(Change change) {
    win32::SaveSteps steps = win32::SaveSteps::System();
    change(steps);
    return steps;
}

TEST_F(ProfileSaveTest, AFaultAtAnyStepLeavesTheOldFileAndNothingElse) {
    const struct {
        const char* what;
        win32::SaveSteps steps;
        bool saved;
        const char* why; // the end of the refusal: the failing step's own code, not one of the clean-up's
    } cases[] = {
        {"no fault", win32::SaveSteps::System(), true, ""},
        {"the disk fills up half-way through writing", With([](win32::SaveSteps& s) { s.write = &WriteHalfThenFail; }),
         false, "(시스템 오류 112)\n\n다시 시도하십시오."},
        {"the flush fails", With([](win32::SaveSteps& s) { s.flush = &FlushFails; }), false,
         "(시스템 오류 1117)\n\n다시 시도하십시오."},
        {"the replace is refused", With([](win32::SaveSteps& s) { s.replace = &ReplaceRefused; }), false,
         "(시스템 오류 1175)\n\n다시 시도하십시오."},
        {"the replace removed the old file and stopped: the new one is moved in",
         With([](win32::SaveSteps& s) { s.replace = &ReplaceStopsHalfway; }), true, ""},
        {"no replace on this file system: a rename over the old file",
         With([](win32::SaveSteps& s) { s.replace = &ReplaceNotSupported; }), true, ""},
        {"a replace that will not share the file with the save's hold: the save lets go and replaces",
         With([](win32::SaveSteps& s) { s.replace = &ReplaceThatSharesNoWriting; }), true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(kOriginal);

        const auto refusal = Save(c.steps);

        if (c.saved) {
            EXPECT_EQ(refusal, std::nullopt);
        } else {
            ExpectRefused(refusal, c.why);
        }
        EXPECT_EQ(Bytes(), c.saved ? SavedBytes() : kOriginal);
        EXPECT_EQ(Names(), kProfileFileAlone);
    }
}

TEST_F(ProfileSaveTest, ANewFileIsMadeWholeAndAnyFailureLeavesNone) {
    {
        win32::PrivateProfile file;
        const std::string nowhere = win32::Narrow((folder_.Get() / L"missing" / L"IP.Tarnelo.ini").wstring());
        ProfileStore store(file, nowhere);
        EXPECT_THROW(store.SaveProfile("Office", kSaved), Failure) << "a folder that is not there";
        EXPECT_TRUE(Names().empty());
    }

    ExpectRefused(Save(With([](win32::SaveSteps& s) { s.write = &WriteHalfThenFail; })),
                  "(시스템 오류 112)\n\n다시 시도하십시오.");
    EXPECT_TRUE(Names().empty());

    EXPECT_EQ(Save(win32::SaveSteps::System()), std::nullopt);
    EXPECT_EQ(Bytes(), "[Office]\r\nUseDHCP=0\r\nIPAddress=10.9.9.9\r\nSubnetMask=255.0.0.0\r\nGateway=\r\n"
                       "PrimaryDNS=\r\nSecondaryDNS=\r\n");
    EXPECT_EQ(Names(), kProfileFileAlone);
}

// Whoever writes the file keeps the save out; a program that only reads it, and lets it be deleted, does not.
TEST_F(ProfileSaveTest, OnlyAWriterOrAReaderThatForbidsDeletingKeepsTheSaveOut) {
    const struct {
        const char* what;
        DWORD access;
        DWORD share;
        bool saved;
    } cases[] = {
        {"a writer that shares everything", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
         false},
        {"another save in progress", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, false},
        {"a reader that forbids deleting", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, false},
        {"a reader that shares everything", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(kOriginal);
        {
            const win32::unique_hfile other(::CreateFileW(path_.c_str(), c.access, c.share, nullptr, OPEN_EXISTING,
                                                          FILE_ATTRIBUTE_NORMAL, nullptr));
            ASSERT_TRUE(other);

            const auto refusal = Save(win32::SaveSteps::System());
            if (c.saved) {
                EXPECT_EQ(refusal, std::nullopt);
            } else {
                ExpectRefused(refusal, kInUse);
            }
        }
        EXPECT_EQ(Bytes(), c.saved ? SavedBytes() : kOriginal);
        EXPECT_EQ(Names(), kProfileFileAlone);
    }
}

// Root ignores file modes, so this needs Wine run without capabilities, as scripts/lib/wine-tests does.
TEST_F(ProfileSaveTest, AFolderWhereNoFileCanBeMadeRefusesTheSave) {
    WriteBytes(kOriginal);
    ASSERT_TRUE(::SetFileAttributesW(folder_.Get().c_str(), FILE_ATTRIBUTE_READONLY));
    const fs::path probe = folder_.Get() / L"probe";
    if (win32::unique_hfile(
            ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr))) {
        ::DeleteFileW(probe.c_str());
        ::SetFileAttributesW(folder_.Get().c_str(), FILE_ATTRIBUTE_NORMAL);
        GTEST_SKIP() << "a file was made in a read-only folder: the process is privileged, or the system lets it";
    }

    ExpectRefused(Save(win32::SaveSteps::System()), kDenied);

    ::SetFileAttributesW(folder_.Get().c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Bytes(), kOriginal);
    EXPECT_EQ(Names(), kProfileFileAlone);
}

// What a save killed before its replace left goes with the next save, unless someone holds it; files of other
// names stay whatever they are.
TEST_F(ProfileSaveTest, ASaveRemovesTheNewFilesOfEarlierSavesThatNobodyHolds) {
    WriteBytes(kOriginal);
    const auto make = [&](const wchar_t* name) { std::ofstream(folder_.Get() / name) << "left"; };
    for (const wchar_t* name : {L"ipt1A2B.tmp", L"IPTFFFF.TMP", L"ipt7.tmp", L"ipt0001.tmp", L"ipt12345.tmp",
                                L"iptzz.tmp", L"ipt.tmp", L"notes.tmp", L"ipt1.txt", L"rf1A2B.tmp"}) {
        make(name);
    }
    fs::create_directory(folder_.Get() / L"ipt0002.tmp");
    // A save under way in another process holds its new file, unshared.
    const win32::unique_hfile running(::CreateFileW((folder_.Get() / L"ipt0001.tmp").c_str(), GENERIC_WRITE, 0, nullptr,
                                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(running);

    ASSERT_EQ(Save(win32::SaveSteps::System()), std::nullopt);

    std::vector<std::wstring> names;
    for (const auto& entry : fs::directory_iterator(folder_.Get())) {
        names.push_back(entry.path().filename().wstring());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::wstring>{L"IP.Tarnelo.ini", L"ipt.tmp", L"ipt0001.tmp", L"ipt0002.tmp", L"ipt1.txt",
                                         L"ipt12345.tmp", L"iptzz.tmp", L"notes.tmp", L"rf1A2B.tmp"}));
    EXPECT_EQ(Bytes(), SavedBytes());
}

// The address tools/saveloop.cpp saves into "Profile 2500" at a generation.
std::string AddressOf(long generation) {
    return "10.1." + std::to_string(generation / 256) + "." + std::to_string(generation % 256);
}

// The longest test of all: a suite of its own, which scripts/test runs beside the others rather than in one of their
// shares.
class SaveKilledTest : public ProfileSaveTest {};

// A second process saves 200 times into a file of 5,000 profiles and is killed at random moments; after each kill
// the file must be the one before some save or the one after it, byte for byte. Wine's ReplaceFileW is no single
// step (it renames the old file away, deletes it, then renames the new one in), so under Wine a kill between two
// of its steps leaves no profile file; the saves here take the program's other way, a rename over the old file,
// which Wine does in one step as Windows does.
TEST_F(SaveKilledTest, AtAnyMomentLeavesTheOldFileOrTheNewOne) {
    constexpr long kSaves = 200;
    std::string base;
    for (int i = 0; i < 5000; ++i) {
        base += "[Profile " + std::to_string(i) + "]\r\nUseDHCP=1\r\nIPAddress=10.0." + std::to_string(i / 256) + "." +
                std::to_string(i % 256) + "\r\nSubnetMask=255.255.0.0\r\nGateway=\r\nPrimaryDNS=\r\n" +
                "SecondaryDNS=\r\n\r\n";
    }
    WriteBytes(base);
    const StoredText text(base);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < text.LineCount(); ++i) {
        lines.emplace_back(text.LineBytes(i)); // ASCII: the lines as the program decodes them
    }
    const auto saved = [&](long generation) {
        const std::vector<std::pair<std::string, std::string>> keys = {
            {"UseDHCP", "0"},        {"IPAddress", AddressOf(generation)}, {"SubnetMask", "255.255.0.0"},
            {"Gateway", "10.1.0.1"}, {"PrimaryDNS", "10.1.0.53"},          {"SecondaryDNS", ""}};
        return text.Rewritten(WriteKeysIntoLines(lines, "Profile 2500", keys), [](const std::string& s) { return s; });
    };
    // The generation the file holds: -1 before the first save, nothing for a file no save leaves.
    const auto generationOf = [&](const std::string& bytes) -> std::optional<long> {
        if (bytes == base) {
            return -1;
        }
        const std::string key = "[Profile 2500]\r\nUseDHCP=0\r\nIPAddress=10.1.";
        const std::size_t at = bytes.find(key);
        if (at == std::string::npos) {
            return std::nullopt;
        }
        long high = 0;
        long low = 0;
        if (std::sscanf(bytes.c_str() + at + key.size(), "%ld.%ld", &high, &low) != 2) {
            return std::nullopt;
        }
        const long generation = high * 256 + low;
        return generation < kSaves && bytes == saved(generation) ? std::optional(generation) : std::nullopt;
    };

    const std::wstring helper = fs::path(win32::Widen(win32::ExecutablePath())).replace_filename(L"saveloop.exe");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<DWORD> delay(0, 800);
    long next = 0;
    int kills = 0;
    int leftovers = 0;
    for (int round = 0; next < kSaves && round < 1000; ++round) {
        const std::wstring event =
            L"tarnelo-saveloop-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(round);
        const win32::unique_handle ready(::CreateEventW(nullptr, TRUE, FALSE, event.c_str()));
        ASSERT_TRUE(ready);
        std::wstring command = L"\"" + helper + L"\" \"" + path_.wstring() + L"\" " + std::to_wstring(next) + L" " +
                               std::to_wstring(kSaves - next) + L" " + event + L" move";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION started{};
        ASSERT_TRUE(::CreateProcessW(helper.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                     &startup, &started));
        const win32::unique_handle process(started.hProcess);
        const win32::unique_handle thread(started.hThread);
        const HANDLE either[] = {ready.get(), process.get()};
        ::WaitForMultipleObjects(2, either, FALSE, 30000);
        ::Sleep(delay(random));
        ::TerminateProcess(process.get(), 9);
        ::WaitForSingleObject(process.get(), INFINITE);
        DWORD exitCode = 0;
        ::GetExitCodeProcess(process.get(), &exitCode);
        ASSERT_TRUE(exitCode == 0 || exitCode == 9) << "saveloop.exe ended with " << exitCode;
        kills += exitCode == 9 ? 1 : 0;

        const auto generation = generationOf(Bytes());
        ASSERT_TRUE(generation) << "round " << round << ": the file is neither the old one nor a saved one";
        ASSERT_GE(*generation + 1, next) << "round " << round << ": the file went back";
        next = *generation + 1;
        // A save killed before its replace leaves its new file; the next save removes it before it writes, so no
        // more than the last kill's is ever there.
        const std::vector<std::wstring> names = Names();
        ASSERT_LE(names.size(), 2U) << "round " << round << ": new files of earlier saves are left";
        leftovers += static_cast<int>(names.size()) - 1;
    }
    EXPECT_EQ(next, kSaves);
    // The next start removes what the last kill left.
    win32::RemoveLeftoverSaveFiles(Path());
    EXPECT_EQ(Names(), kProfileFileAlone);
    RecordProperty("kills", kills);
    RecordProperty("leftover_new_files", leftovers);
    std::printf("%d kills, %d new files left by a killed save\n", kills, leftovers);
}

} // namespace
} // namespace tarnelo
