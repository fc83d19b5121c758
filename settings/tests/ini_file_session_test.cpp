// One run's session on the INI file: what it reads is one state of the file,
// and what it writes lands in one replacement.
#include "settings/ini_file_profile.h"
#include "settings/settings_store.h"
#include "testing/files/whole_file.h"
#include "testing/posix/temporary_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace {

TEST(IniFileSession, ReadsOneStateOfTheFile)
{
    TemporaryDirectory dir;
    const std::string path = dir.Join("gen.INI");
    ASSERT_TRUE(WriteWholeFile(path, "[Settings]\nMax Chars=5\nDigits=1\n"));
    IniFileSession session(path);
    // Another run replaces the file meanwhile.
    ASSERT_TRUE(WriteWholeFile(path, "[Settings]\nMax Chars=7\nDigits=0\n"));
    const StoredSettings loaded = LoadSettings(session);
    EXPECT_EQ(loaded.nMaxChars, 5);
    EXPECT_EQ(loaded.bAllowDigits, 1);
}

TEST(IniFileSession, HoldsItsWritesUntilSaveAndWritesThemIntoTheFileAsItIsThen)
{
    TemporaryDirectory dir;
    const std::string path = dir.Join("gen.INI");
    ASSERT_TRUE(WriteWholeFile(path, "[Settings]\r\nMax Chars=5\r\n"));
    IniFileSession session(path);
    SaveSettings(session, 12, 1);
    EXPECT_EQ(FileText(path), "[Settings]\r\nMax Chars=5\r\n");

    // The user edits the file before the run saves: that stays.
    ASSERT_TRUE(WriteWholeFile(path, "; mine\r\n[Settings]\r\nMax Chars=6\r\n\r\n[Other]\r\nKeep=1\r\n"));
    EXPECT_TRUE(session.Save());
    EXPECT_EQ(FileText(path), "; mine\r\n[Settings]\r\nMax Chars=12\r\nDigits=1\r\n\r\n[Other]\r\nKeep=1\r\n");
    EXPECT_TRUE(session.Save()) << "saving again writes the same values";
    EXPECT_EQ(FileText(path), "; mine\r\n[Settings]\r\nMax Chars=12\r\nDigits=1\r\n\r\n[Other]\r\nKeep=1\r\n");
}

TEST(IniFileSession, AMissingFileGivesDefaultsAndIsMadeBySave)
{
    TemporaryDirectory dir;
    const std::string path = dir.Join("mirrowin/gen.INI");
    IniFileSession session(path);
    const StoredSettings loaded = LoadSettings(session);
    EXPECT_EQ(loaded.nMaxChars, 8);
    EXPECT_EQ(loaded.bAllowDigits, 0);
    EXPECT_TRUE(session.Save()) << "nothing to write";
    EXPECT_FALSE(TestFileExists(dir.Join("mirrowin")));
    SaveSettings(session, 8, 0);
    EXPECT_TRUE(session.Save());
    EXPECT_EQ(FileText(path), "[Settings]\nMax Chars=8\nDigits=0\n");
}

TEST(IniFileSession, WhatCannotBeWrittenStaysAsItWas)
{
    TemporaryDirectory dir;
    const std::string readOnly = dir.Join("read-only.INI");
    ASSERT_TRUE(WriteWholeFile(readOnly, "[Settings]\nMax Chars=5\n"));
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    IniFileSession readOnlySession(readOnly);
    EXPECT_TRUE(readOnlySession.WriteProfileInt("Settings", "Max Chars", 12));
    EXPECT_FALSE(readOnlySession.Save());
    EXPECT_EQ(FileText(readOnly), "[Settings]\nMax Chars=5\n");

    const std::string directory = dir.Join("directory.INI");
    ASSERT_EQ(::mkdir(directory.c_str(), 0700), 0);
    IniFileSession unreadable(directory);
    EXPECT_EQ(unreadable.GetProfileInt("Settings", "Max Chars", 8), 8);
    EXPECT_FALSE(unreadable.WriteProfileInt("Settings", "Max Chars", 12));
    EXPECT_FALSE(unreadable.Save()) << "a write it could not hold is not saved";
    EXPECT_TRUE(std::filesystem::is_empty(directory));

    IniFileSession nowhere("");
    EXPECT_EQ(nowhere.GetProfileInt("Settings", "Max Chars", 8), 8);
    EXPECT_FALSE(nowhere.WriteProfileInt("Settings", "Max Chars", 12));
    EXPECT_FALSE(nowhere.Save());
}

} // namespace
