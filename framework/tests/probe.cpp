// A small program on the framework's own entry point, for tests that need a
// real start-up: it shows its names (and its error mode) in a message box,
// writes one profile value and ends. With the argument "run-loop" its
// InitInstance asks for the message loop and posts quit code 7; with "hang"
// it runs the loop with nothing to end it.

#include <string>

#include "framework/framework.h"

class ProbeApp : public CWinApp {
public:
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

        WriteProfileInt("Probe", "Written", 5);
        const UINT errorMode = ::SetErrorMode(0);
        ::SetErrorMode(errorMode);
        CString text;
        text.Format("exe=%s\nhelp=%s\nprofile=%s\nerror mode=%u", m_pszExeName, m_pszHelpFilePath, m_pszProfileName,
                    errorMode & (SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX));
        AfxMessageBox(text);
        return FALSE;
    }
};

ProbeApp theApp;
