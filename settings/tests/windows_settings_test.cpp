// LoadSettings and SaveSettings over the profile as the application object
// provides it: the system's functions, given the file name with no directory.
// windows.h first: see profile.h.
#include <windows.h>

#include "settings/settings_store.h"
#include "settings/tests/windows_files.h"
#include "testing/files/whole_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SystemProfile : public Profile {
public:
    explicit SystemProfile(std::string fileName) : m_fileName(std::move(fileName)) {}

    int GetProfileInt(const char* section, const char* key, int defaultValue) override
    {
        return static_cast<int>(GetPrivateProfileIntA(section, key, defaultValue, m_fileName.c_str()));
    }
    bool WriteProfileInt(const char* section, const char* key, int value) override
    {
        return WritePrivateProfileStringA(section, key, std::to_string(value).c_str(), m_fileName.c_str()) != FALSE;
    }

private:
    std::string m_fileName;
};

// A profile name of this test process's own in the Windows directory, where
// the system keeps a profile named without a directory; removed at the end.
class WindowsDirectoryProfileName {
public:
    WindowsDirectoryProfileName()
    {
        char directory[MAX_PATH + 1];
        const UINT length = GetWindowsDirectoryA(directory, sizeof directory);
        EXPECT_TRUE(length > 0 && length <= MAX_PATH);
        m_path = std::string(directory) + "\\" + m_name;
        RemoveFile(m_path);
    }
    ~WindowsDirectoryProfileName() { RemoveFile(m_path); }
    WindowsDirectoryProfileName(const WindowsDirectoryProfileName&) = delete;
    WindowsDirectoryProfileName& operator=(const WindowsDirectoryProfileName&) = delete;

    const std::string& Name() const { return m_name; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_name = "mirrowin-settings-" + std::to_string(GetCurrentProcessId()) + ".INI";
    std::string m_path;
};

TEST(SettingsOnWindows, FirstRunGivesDefaultsAndCreatesNoFile)
{
    WindowsDirectoryProfileName profileName;
    SystemProfile profile(profileName.Name());
    const StoredSettings settings = LoadSettings(profile);
    EXPECT_EQ(settings.nMaxChars, 8);
    EXPECT_EQ(settings.bAllowDigits, 0);
    EXPECT_FALSE(ReadWholeFile(profileName.Path()).has_value());
}

TEST(SettingsOnWindows, SavedValuesLandInTheWindowsDirectoryAndComeBack)
{
    WindowsDirectoryProfileName profileName;
    {
        SystemProfile run(profileName.Name());
        SaveSettings(run, 12, 1);
    }
    EXPECT_EQ(FileText(profileName.Path()), "[Settings]\r\nMax Chars=12\r\nDigits=1\r\n");
    SystemProfile nextRun(profileName.Name());
    const StoredSettings loaded = LoadSettings(nextRun);
    EXPECT_EQ(loaded.nMaxChars, 12);
    EXPECT_EQ(loaded.bAllowDigits, 1);
}

} // namespace
