// Start-up through the framework's entry point, in a program of its own (the
// probe): names from a renamed executable, the error mode, the profile, what
// InitInstance's answer does, and the message loop on failing reads. Also
// the child-process driver's bounds.

#include <string>

#include "framework/message_read_rule.h"
#include "testing/win32/win_test.h"

namespace {

class Startup : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_directory = TestProgramDirectory();
        char windows[MAX_PATH] = {};
        ::GetWindowsDirectoryA(windows, MAX_PATH);
        m_profile = std::string(windows) + "\\Gen.INI";
        ::DeleteFileA(m_profile.c_str());
    }
    void TearDown() override
    {
        m_child.Kill();
        for (const std::string& copy : m_copies)
            ::DeleteFileA(copy.c_str());
        ::DeleteFileA(m_profile.c_str());
        WindowTest::TearDown();
    }

    // The probe copied under another name; the command line to start it.
    std::string ProbeAs(const std::string& fileName, const std::string& arguments = {})
    {
        const std::string copy = m_directory + fileName;
        EXPECT_TRUE(::CopyFileA((m_directory + "framework_probe.exe").c_str(), copy.c_str(), FALSE));
        m_copies.push_back(copy);
        return "\"" + copy + "\"" + (arguments.empty() ? "" : " " + arguments);
    }

    std::string m_directory;
    std::string m_profile;
    std::vector<std::string> m_copies;
    ChildProcess m_child;
};

TEST_F(Startup, ARenamedExecutableTakesItsNamesFromItsNewFileName)
{
    ASSERT_TRUE(m_child.Start(ProbeAs("Gen.exe", "some arguments")));
    const HWND box = m_child.WaitForWindow("#32770", nullptr, 10000);
    ASSERT_NE(box, nullptr) << "the probe showed no message box";
    const MessageBoxContent content = ReadMessageBox(box);
    AnswerMessageBox(box, IDOK);

    EXPECT_EQ(content.caption, "Gen") << "the application name is the executable title";
    EXPECT_EQ(content.text, "exe=Gen\nhelp=" + m_directory + "Gen.HLP\nprofile=Gen.INI\nerror mode=" +
                                std::to_string(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX));

    const std::optional<DWORD> exitCode = m_child.WaitForExit(10000);
    ASSERT_TRUE(exitCode) << "InitInstance returned FALSE: the program ends";
    EXPECT_EQ(*exitCode, 0u);
    EXPECT_EQ(::GetPrivateProfileIntA("Probe", "Written", 0, m_profile.c_str()), 5)
        << "the profile is Gen.INI in the Windows directory";
}

TEST_F(Startup, InitInstanceReturningTrueRunsTheMessageLoopUntilQuit)
{
    ASSERT_TRUE(m_child.Start(ProbeAs("Looping.exe", "run-loop")));
    const std::optional<DWORD> exitCode = m_child.WaitForExit(10000);
    ASSERT_TRUE(exitCode);
    EXPECT_EQ(*exitCode, 7u) << "the quit message's code";
}

TEST_F(Startup, TheMessageLoopSkipsFailedReadsAndEndsAsFailedAfterARunOfThem)
{
    constexpr int kLimit = MessageReadRule::kFailuresThatEndALoop;
    struct Case {
        const char* arguments;
        DWORD exitCode;
        int failedReads;
    };
    const Case cases[] = {
        {"broken-queue", static_cast<DWORD>(CWinApp::kBrokenMessageLoopExitCode), kLimit},
        // Four messages, each after a run of failures just short of the limit.
        {"flaky-queue", 7, 4 * (kLimit - 1)},
    };
    for (const Case& c : cases) {
        ::DeleteFileA(m_profile.c_str());
        ASSERT_TRUE(m_child.Start(ProbeAs("Gen.exe", c.arguments))) << c.arguments;
        const std::optional<DWORD> exitCode = m_child.WaitForExit(10000);
        ASSERT_TRUE(exitCode) << c.arguments << ": the program did not end";
        EXPECT_EQ(*exitCode, c.exitCode) << c.arguments;
        EXPECT_EQ(::GetPrivateProfileIntA("Probe", "FailedReads", -1, m_profile.c_str()), c.failedReads)
            << c.arguments << ": ExitInstance ran after the loop (and counted the failed reads)";
    }
}

TEST_F(Startup, AChildThatDoesNotEndIsReportedWithinTheWaitAndKilled)
{
    ASSERT_TRUE(m_child.Start(ProbeAs("Hanging.exe", "hang")));
    const DWORD processId = m_child.Id();
    const DWORD start = ::GetTickCount();
    EXPECT_FALSE(m_child.WaitForExit(300));
    EXPECT_LT(::GetTickCount() - start, 3000u);
    EXPECT_EQ(m_child.WaitForWindow("#32770", nullptr, 200), nullptr);
    m_child.Kill();
    const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, processId);
    if (process != nullptr) {
        EXPECT_EQ(::WaitForSingleObject(process, 0), WAIT_OBJECT_0) << "the child is gone";
        ::CloseHandle(process);
    }
    EXPECT_FALSE(ChildProcess().Start("Z:\\no\\such\\program.exe"));
}

} // namespace
