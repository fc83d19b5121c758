// LoadSettings and SaveSettings over our INI engine on a real file, run by run.
#include "settings/ini_file_profile.h"
#include "settings/settings_store.h"
#include "testing/files/whole_file.h"
#include "testing/posix/temporary_directory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(SettingsOnFile, FirstRunGivesDefaultsAndCreatesNoFile)
{
    TemporaryDirectory dir;
    const std::string path = dir.Join("mirrowin/gen.INI");
    IniFileProfile profile(path);
    const StoredSettings settings = LoadSettings(profile);
    EXPECT_EQ(settings.nMaxChars, 8);
    EXPECT_EQ(settings.bAllowDigits, 0);
    EXPECT_FALSE(TestFileExists(dir.Join("mirrowin")));
}

TEST(SettingsOnFile, SavedValuesComeBackInTheNextRun)
{
    TemporaryDirectory dir;
    const std::string path = dir.Join("mirrowin/gen.INI");
    const StoredSettings cases[] = {{12, 1}, {40, 0}, {-3, 1}};
    for (const StoredSettings& saved : cases) {
        {
            IniFileProfile run(path);
            SaveSettings(run, saved.nMaxChars, saved.bAllowDigits);
        }
        IniFileProfile nextRun(path);
        const StoredSettings loaded = LoadSettings(nextRun);
        EXPECT_EQ(loaded.nMaxChars, saved.nMaxChars);
        EXPECT_EQ(loaded.bAllowDigits, saved.bAllowDigits);
    }
    EXPECT_EQ(FileText(path), "[Settings]\nMax Chars=-3\nDigits=1\n");
}

TEST(SettingsOnFile, ReadOnlyProfileKeepsItsValuesSilently)
{
    TemporaryDirectory dir;
    const std::string path = dir.Join("gen.INI");
    const std::string contents = "[Settings]\r\nMax Chars=5\r\nDigits=1\r\n";
    ASSERT_TRUE(WriteWholeFile(path, contents));
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    IniFileProfile profile(path);
    SaveSettings(profile, 12, 0);
    const StoredSettings loaded = LoadSettings(profile);
    EXPECT_EQ(loaded.nMaxChars, 5);
    EXPECT_EQ(loaded.bAllowDigits, 1);
    EXPECT_EQ(FileText(path), contents);
}

} // namespace
