/*
 * Tests `ReadConnectionNames` on a registry tree built for each test below HKEY_LOCAL_MACHINE.
 * Keys are laid out as base\class\connection\Connection, with a `Name` value. `SetUp` creates the
 * base key and skips the test if that is refused. `Create` and `SetName` build the keys,
 * `scratch_` holds the tree that is removed again, and `registry_` is what the walk reads through.
 * The tests cover the walk's order and which names it keeps, a missing base key, and keys that
 * only allow reading.
 */
#include "ipconfig/ConnectionNames.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Registry.h"
#include "platform/win32/Utf16.h"
#include "win32/ScratchData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <aclapi.h>

#include <string>

namespace tarnelo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A scratch tree below HKEY_LOCAL_MACHINE laid out like the network classes, removed again afterwards.
class RegistryWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        win32::unique_hkey key;
        // Creating keys here needs administrator rights; without them every test is skipped rather
        // than failed. The key handle is only a probe and closes at the end of the scope.
        if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, win32::Widen(base_).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              key.put(), nullptr) != ERROR_SUCCESS) {
            GTEST_SKIP() << "cannot create a scratch key below HKEY_LOCAL_MACHINE";
        }
    }

    // Creates base\path and returns it open with full access.
    win32::unique_hkey Create(const std::string& path) {
        win32::unique_hkey key;
        EXPECT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, win32::Widen(base_ + '\\' + path).c_str(), 0, nullptr, 0,
                                    KEY_ALL_ACCESS, nullptr, key.put(), nullptr),
                  ERROR_SUCCESS)
            << path;
        return key;
    }

    void SetName(const std::string& connectionKey, DWORD type, const std::wstring& text) {
        const auto key = Create(connectionKey + R"(\Connection)");
        ::RegSetValueExW(key.get(), L"Name", 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                         static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }

    // The process id keeps concurrent test runs from sharing one tree. `base_` must stay declared
    // above `scratch_`, which is built from it.
    const std::string base_ = R"(SOFTWARE\TarneloTest\Network)" + std::to_string(::GetCurrentProcessId());
    const scratch::RegistryTree scratch_{win32::Widen(base_), L"SOFTWARE\\TarneloTest"};
    win32::Registry registry_;
};

// Expected: {B} lacks Connection and gives nothing, and Descriptions gives nothing. C2 adds
// nothing, and C3 keeps the duplicate, the empty name and the unexpanded REG_EXPAND_SZ text but
// drops the REG_DWORD. C4's 300 characters come back whole.
TEST_F(RegistryWalkTest, ReadsEveryConnectionNameInWalkOrder) {
    const std::wstring longName(300, L'x');
    SetName(R"(C1\{A})", REG_SZ, L"로컬 영역 연결");
    Create(R"(C1\{B})");                 // a connection key without Connection
    Create(R"(C1\Descriptions\Nested)"); // deeper keys are not walked
    Create("C2");                        // a class without connections
    SetName(R"(C3\{C})", REG_SZ, L"로컬 영역 연결");
    SetName(R"(C3\{D})", REG_SZ, std::wstring()); // an empty name
    {
        const auto key = Create(R"(C3\{E}\Connection)");
        const DWORD number = 7;
        ::RegSetValueExW(key.get(), L"Name", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    }
    SetName(R"(C3\{F})", REG_EXPAND_SZ, L"%SystemRoot%");
    SetName(R"(C4\{G})", REG_SZ, longName);

    EXPECT_THAT(ReadConnectionNames(registry_, base_),
                ElementsAre("로컬 영역 연결", "로컬 영역 연결", "", "%SystemRoot%", win32::Narrow(longName)));
}

TEST_F(RegistryWalkTest, MissingBaseKeyGivesNoNames) {
    EXPECT_THAT(ReadConnectionNames(registry_, base_ + R"(\Missing)"), IsEmpty());
}

// Gives everyone exactly this access to the key; the handle must hold WRITE_DAC.
DWORD GrantEveryone(HKEY key, REGSAM access) {
    EXPLICIT_ACCESSW entry{};
    wchar_t everyone[] = L"EVERYONE";
    // SET_ACCESS replaces any access Everyone had with exactly `access`.
    // PROTECTED_DACL_SECURITY_INFORMATION stops entries inherited from the parent key, so this one
    // entry is all that applies.
    BuildExplicitAccessWithNameW(&entry, everyone, access, SET_ACCESS, NO_INHERITANCE);
    PACL acl = nullptr;
    DWORD result = SetEntriesInAclW(1, &entry, nullptr, &acl);
    // Frees the list whether or not it was built or applied.
    const win32::unique_hlocal owned(acl);
    if (result == ERROR_SUCCESS) {
        result = SetSecurityInfo(key, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                 nullptr, nullptr, acl, nullptr);
    }
    return result;
}

TEST_F(RegistryWalkTest, KeysThatOnlyAllowReadingAreWalked) {
    SetName(R"(C1\{A})", REG_SZ, L"읽기 전용");
    // Everyone may read the class and connection keys, nobody may write them.
    const auto classKey = Create("C1");
    const auto connectionKey = Create(R"(C1\{A}\Connection)");
    ASSERT_EQ(GrantEveryone(connectionKey.get(), KEY_READ), ERROR_SUCCESS);
    ASSERT_EQ(GrantEveryone(classKey.get(), KEY_READ), ERROR_SUCCESS);
    win32::unique_hkey writable;
    // Checks that the registry really refuses a full-access open. Where it does not, the walk
    // below would prove nothing.
    const bool enforced = ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, win32::Widen(base_ + R"(\C1\{A}\Connection)").c_str(), 0,
                                          KEY_ALL_ACCESS, writable.put()) != ERROR_SUCCESS;

    const auto names = ReadConnectionNames(registry_, base_);

    // Our handles still hold WRITE_DAC: open the keys up again so that they can be removed.
    GrantEveryone(connectionKey.get(), KEY_ALL_ACCESS);
    GrantEveryone(classKey.get(), KEY_ALL_ACCESS);
    // The access is given back before any skip, so a skipped test still leaves keys that can be
    // removed.
    if (!enforced) {
        GTEST_SKIP() << "this registry grants full access despite the keys' security; nothing to show";
    }
    EXPECT_THAT(names, ElementsAre("읽기 전용"));
}

} // namespace
} // namespace tarnelo
