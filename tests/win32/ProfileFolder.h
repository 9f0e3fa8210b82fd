#pragma once

// A profile file in a folder of its own below the temp folder, removed again afterwards, for the tests of the
// profile file on the disk.

#include "platform/win32/Utf16.h"
#include "win32/ScratchData.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tarnelo::profile_folder {

class ProfileFolderTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(folder_.Get()); }

    std::string Path() const { return win32::Narrow(path_.wstring()); }

    std::string Bytes() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void WriteBytes(const std::string& bytes) const {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    const scratch::Path folder_{std::filesystem::temp_directory_path() /
                                ("tarnelo-" + std::to_string(::GetCurrentProcessId()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name())};
    const std::filesystem::path path_ = folder_.Get() / L"IP.Tarnelo.ini";
};

} // namespace tarnelo::profile_folder
