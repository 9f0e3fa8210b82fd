// The profile file's text read as the system reads it: the table of tests/ProfileTextCases.h, which the Wine tests
// hold the system itself to.

#include "ipconfig/ProfileText.h"

#include "tests/ProfileTextCases.h"

#include <gtest/gtest.h>

namespace tarnelo {
namespace {

using profile_text_cases::kTextCases;

TEST(ProfileTextTest, ListsAndReadsEachFileOfTheTableAsTheSystemDoes) {
    for (const auto& c : kTextCases) {
        const ProfileText text(c.text);
        EXPECT_EQ(text.SectionNames(), c.names) << c.what;
        for (const auto& read : c.reads) {
            EXPECT_EQ(text.Value(read.section, read.key), read.value)
                << c.what << ": [" << read.section << "] " << read.key;
        }
    }
}

// The lines before the first section are a section of no name: asked for by an empty name (or blanks), the system
// finds them; "[]" does not take their place.
TEST(ProfileTextTest, AnEmptySectionNameFindsTheLinesBeforeTheFirstSection) {
    const ProfileText text("IPAddress=1\r\n[]\r\nIPAddress=2\r\nGateway=3\r\n[a]\r\n");

    EXPECT_EQ(text.Value("", "IPAddress"), "1");
    EXPECT_EQ(text.Value("  ", "IPAddress"), "1");
    EXPECT_EQ(text.Value("", "Gateway"), "");
    EXPECT_EQ(text.Value("a", ""), "");
}

// A long list reads in one pass: every name of 5,000 sections finds its own values, the first of a name twice.
TEST(ProfileTextTest, EveryNameOfALongListFindsItsOwnSection) {
    std::string file;
    for (int i = 0; i < 5000; ++i) {
        file += "[Profile " + std::to_string(i) + "]\r\nIPAddress=10.0." + std::to_string(i / 256) + "." +
                std::to_string(i % 256) + "\r\n";
    }
    file += "[PROFILE 7]\r\nIPAddress=later\r\n";
    const ProfileText text(file);

    const auto names = text.SectionNames();
    ASSERT_EQ(names.size(), 5001u);
    EXPECT_EQ(names.back(), "PROFILE 7");
    for (int i : {0, 7, 255, 256, 4999}) {
        EXPECT_EQ(text.Value("profile " + std::to_string(i), "ipaddress"),
                  "10.0." + std::to_string(i / 256) + "." + std::to_string(i % 256));
    }
}

} // namespace
} // namespace tarnelo
