// The application object's default help handler and its way to the system
// help viewer.

#include "framework/cwinapp.h"
#include "framework/help.h"
#include "framework/message_box.h"

void CWinApp::OnHelp()
{
    const DWORD topic = FindHelpTopic();
    if (topic != 0)
        WinHelp(topic, HELP_CONTEXT);
    else
        WinHelp(0, HELP_FINDER);
}

void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    const CWnd* mainWnd = AfxGetMainWnd();
    const HWND owner = mainWnd != nullptr ? mainWnd->m_hWnd : nullptr;
    if (!::WinHelpA(owner, m_pszHelpFilePath, nCmd, dwData))
        AfxMessageBox("Failed to launch help.");
}
