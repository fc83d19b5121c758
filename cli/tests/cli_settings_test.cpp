// mirrowin-cli remembers Max Chars and Allow Digits in its profile, as the
// dialog does, and stores nothing else.
#include "testing/files/whole_file.h"
#include "testing/posix/private_config_home.h"
#include "testing/posix/run_child.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kCli = MIRROWIN_CLI_PATH;
const std::string kKeyPhrase = "zebra quartz mnemonic 7731\n";

std::string Password(const std::vector<std::string>& args)
{
    const ChildResult r = RunChild(kCli, args, kKeyPhrase);
    EXPECT_TRUE(r.exited && r.exitStatus == 0) << DescribeChild(r);
    return r.out;
}

TEST(MirrowinCliSettings, FirstRunUsesTheDefaultsAndSavesThem)
{
    EXPECT_FALSE(std::filesystem::exists(CliProfilePath()));
    EXPECT_EQ(Password({}), Password({"--max-chars", "8", "--no-digits"}));
    EXPECT_EQ(FileText(CliProfilePath()), "[Settings]\nMax Chars=8\nDigits=0\n");
}

TEST(MirrowinCliSettings, NextRunUsesTheValuesOfTheLastPassword)
{
    const std::string first = Password({"--other-info", "example.com", "--max-chars", "12", "--digits"});
    EXPECT_EQ(FileText(CliProfilePath()), "[Settings]\nMax Chars=12\nDigits=1\n");
    EXPECT_EQ(Password({"--other-info", "example.com"}), first);
    EXPECT_EQ(first.size(), 13u);
}

TEST(MirrowinCliSettings, EachFlagOverridesOnlyItsOwnValue)
{
    Password({"--max-chars", "12", "--digits"});
    const std::string five = Password({"--max-chars", "5"});
    EXPECT_EQ(five, Password({"--max-chars", "5", "--digits"}));
    EXPECT_EQ(FileText(CliProfilePath()), "[Settings]\nMax Chars=5\nDigits=1\n");
    Password({"--no-digits"});
    EXPECT_EQ(FileText(CliProfilePath()), "[Settings]\nMax Chars=5\nDigits=0\n");
}

TEST(MirrowinCliSettings, ValuesOutsideTheArrowsRangeAreStoredAsGiven)
{
    const std::string forty = Password({"--max-chars", "40"});
    EXPECT_EQ(FileText(CliProfilePath()), "[Settings]\nMax Chars=40\nDigits=0\n");
    EXPECT_EQ(Password({}), forty);
    EXPECT_EQ(forty.size(), 18u) << "the composed text, uncut, and a newline";
}

TEST(MirrowinCliSettings, ReadsAProfileTheUserEditedAndKeepsItsOtherLines)
{
    std::filesystem::create_directories(PrivateConfigHome() + "/mirrowin");
    const std::string edited = "; my notes\r\n[settings]\r\nmax chars = 16\r\ndigits=yes\r\n\r\n[Other]\r\nKey=1\r\n";
    ASSERT_TRUE(WriteWholeFile(CliProfilePath(), edited));
    EXPECT_EQ(Password({}), Password({"--max-chars", "16", "--no-digits"}));
    // "max chars" already holds 16, so its line stays as the user wrote it.
    EXPECT_EQ(FileText(CliProfilePath()),
              "; my notes\r\n[settings]\r\nmax chars = 16\r\ndigits=0\r\n\r\n[Other]\r\nKey=1\r\n");
}

TEST(MirrowinCliSettings, StoresNoTextOfAnyField)
{
    Password({"--other-info", "secret-site.example", "--login", "secret-login", "--max-chars", "9"});
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(PrivateConfigHome()))
        if (entry.is_regular_file())
            files.push_back(entry.path().string());
    ASSERT_EQ(files, std::vector<std::string>{CliProfilePath()});
    EXPECT_EQ(FileText(CliProfilePath()), "[Settings]\nMax Chars=9\nDigits=0\n");
}

TEST(MirrowinCliSettings, AnUnwritableConfigDirectoryStillGivesThePassword)
{
    const std::string expected = Password({"--max-chars", "10"});
    std::filesystem::remove(CliProfilePath());
    ASSERT_EQ(chmod((PrivateConfigHome() + "/mirrowin").c_str(), 0500), 0);

    const ChildResult r = RunChild(kCli, {"--max-chars", "10"}, kKeyPhrase);
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err, "mirrowin-cli: Max Chars and the digits option could not be saved in " + CliProfilePath() +
                         "; the next run uses what was remembered before\n");
    EXPECT_FALSE(std::filesystem::exists(CliProfilePath()));
}

TEST(MirrowinCliSettings, AFailedRunSavesNothing)
{
    const ChildResult r = RunChild(kCli, {"--max-chars", "12", "--code-page", "1251"}, "naïve\n");
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_FALSE(std::filesystem::exists(CliProfilePath()));
}

TEST(MirrowinCliSettings, AReadOnlyConfigHomeGetsNoDirectoryOfOurs)
{
    // As a read-only mirrowin/ or profile is left alone, even by root.
    const std::string expected = Password({"--max-chars", "10"});
    std::filesystem::remove_all(PrivateConfigHome() + "/mirrowin");
    ASSERT_EQ(chmod(PrivateConfigHome().c_str(), 0555), 0);

    const ChildResult r = RunChild(kCli, {"--max-chars", "10"}, kKeyPhrase);
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.out, expected);
    EXPECT_NE(r.err.find("could not be saved in " + CliProfilePath()), std::string::npos) << r.err;
    EXPECT_TRUE(std::filesystem::is_empty(PrivateConfigHome()));
}

TEST(MirrowinCliSettings, ARefusedMaxCharsIsNeverSaved)
{
    Password({"--max-chars", "12"});
    for (const char* refused : {"0", "1", "abc"}) {
        const ChildResult r = RunChild(kCli, {"--max-chars", refused}, kKeyPhrase);
        EXPECT_EQ(r.exitStatus, 2) << DescribeChild(r);
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(FileText(CliProfilePath()), "[Settings]\nMax Chars=12\nDigits=0\n");
}

TEST(MirrowinCliSettings, ARememberedMaxCharsOfFewerThanTwoIsRefused)
{
    // As an earlier version saved it.
    std::filesystem::create_directories(PrivateConfigHome() + "/mirrowin");
    for (const char* stored : {"0", "1"}) {
        const std::string profile = std::string("[Settings]\nMax Chars=") + stored + "\nDigits=1\n";
        ASSERT_TRUE(WriteWholeFile(CliProfilePath(), profile));
        const ChildResult r = RunChild(kCli, {}, kKeyPhrase);
        EXPECT_EQ(r.exitStatus, 1) << DescribeChild(r);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, std::string("mirrowin-cli: the remembered Max Chars is ") + stored +
                             ", which gives a password of fewer than 2 characters: give --max-chars\n");
        EXPECT_EQ(FileText(CliProfilePath()), profile);
        // Given, a value replaces it.
        EXPECT_EQ(Password({"--max-chars", "9"}).size(), 10u);
    }
}

TEST(MirrowinCliSettings, WithoutAPlaceForTheProfileSaysSo)
{
    const std::string configHome = PrivateConfigHome();
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    const ChildResult r = RunChild(kCli, {"--max-chars", "10"}, kKeyPhrase);
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    if (home)
        setenv("HOME", savedHome.c_str(), 1);
    EXPECT_EQ(r.exitStatus, 0) << DescribeChild(r);
    EXPECT_EQ(r.out.size(), 11u);
    EXPECT_EQ(r.err, "mirrowin-cli: Max Chars and the digits option could not be saved: neither XDG_CONFIG_HOME nor "
                     "HOME is set; the next run uses what was remembered before\n");
}

} // namespace
