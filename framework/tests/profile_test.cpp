// The application object's profile on the system's private profile
// functions: the file is named after the program and lives in the Windows
// directory.

#include <string>

#include "testing/win32/win_test.h"

namespace {

class Profiles : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        char directory[MAX_PATH] = {};
        ::GetWindowsDirectoryA(directory, MAX_PATH);
        m_path = std::string(directory) + "\\framework_window_tests.INI";
        ::DeleteFileA(m_path.c_str());
    }
    void TearDown() override
    {
        ::DeleteFileA(m_path.c_str());
        WindowTest::TearDown();
    }

    std::string FileText() const
    {
        std::string text;
        const HANDLE file = ::CreateFileA(m_path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return text;
        char buffer[512];
        DWORD read = 0;
        while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
            text.append(buffer, read);
        ::CloseHandle(file);
        return text;
    }

    std::string m_path;
};

TEST_F(Profiles, ValuesGoToTheProgramsIniFileInTheWindowsDirectoryAndComeBack)
{
    EXPECT_STREQ(App().m_pszProfileName, "framework_window_tests.INI");
    EXPECT_EQ(App().GetProfileInt("Settings", "Max Chars", 8), 8) << "no file yet: the default";

    EXPECT_TRUE(App().WriteProfileInt("Settings", "Max Chars", 12));
    EXPECT_TRUE(App().WriteProfileInt("Settings", "Digits", -3));
    EXPECT_EQ(App().GetProfileInt("Settings", "Max Chars", 8), 12);
    EXPECT_EQ(App().GetProfileInt("SETTINGS", "digits", 0), -3) << "names in any case; negative values survive";
    EXPECT_EQ(App().GetProfileInt("Settings", "Missing", 5), 5);

    const std::string text = FileText();
    EXPECT_NE(text.find("[Settings]"), std::string::npos) << text;
    EXPECT_NE(text.find("Max Chars=12"), std::string::npos) << text;
    EXPECT_NE(text.find("Digits=-3"), std::string::npos) << text;
}

} // namespace
