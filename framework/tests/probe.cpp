// A small program on the framework's own entry point, for tests that need a
// real start-up: it shows its names (and its error mode) in a message box,
// writes one profile value and ends. With the argument "run-loop" its
// InitInstance asks for the message loop and posts quit code 7; with "hang"
// it runs the loop with nothing to end it. With "broken-queue" the loop's
// every read fails; with "flaky-queue" some fail before each of four
// messages, the last of them quit code 7. Either way ExitInstance writes the
// number of failed reads to the profile.

#include <optional>
#include <string>

#include "framework/framework.h"
#include "framework/message_source.h"
#include "framework/tests/failing_reads.h"

class ProbeApp : public CWinApp {
public:
    // What the program ends with when its loop spins on failed reads.
    static constexpr int kSpunExitCode = 99;

    BOOL InitInstance() override
    {
        Enable3dControlsStatic();
        const std::string arguments = m_lpCmdLine != nullptr ? m_lpCmdLine : "";
        if (arguments == "run-loop") {
            ::PostQuitMessage(7);
            return TRUE;
        }
        if (arguments == "hang")
            return TRUE;
        if (arguments == "broken-queue" || arguments == "flaky-queue") {
            const bool broken = arguments == "broken-queue";
            m_reads.emplace(broken ? FailingReads::kEveryRead : MessageReadRule::kFailuresThatEndALoop - 1,
                            [] { ::PostQuitMessage(kSpunExitCode); });
            m_source.emplace([this](MSG* msg) { return (*m_reads)(msg); });
            if (!broken) {
                for (int i = 0; i < 3; ++i)
                    ::PostThreadMessageA(::GetCurrentThreadId(), WM_APP, 0, 0);
                ::PostQuitMessage(7);
            }
            return TRUE;
        }

        WriteProfileInt("Probe", "Written", 5);
        const UINT errorMode = ::SetErrorMode(0);
        ::SetErrorMode(errorMode);
        CString text;
        text.Format("exe=%s\nhelp=%s\nprofile=%s\nerror mode=%u", m_pszExeName, m_pszHelpFilePath, m_pszProfileName,
                    errorMode & (SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX));
        AfxMessageBox(text);
        return FALSE;
    }

    int ExitInstance() override
    {
        // The source goes before the thread's own state does.
        m_source.reset();
        if (m_reads)
            WriteProfileInt("Probe", "FailedReads", m_reads->Failures());
        return CWinApp::ExitInstance();
    }

private:
    std::optional<FailingReads> m_reads;
    std::optional<ScopedMessageSource> m_source;
};

ProbeApp theApp;
