// CWinApp and the functions that reach the application object: start-up,
// the message loop, the profile (the system's private profile functions on
// the profile file) and the default help handler.

#include "framework/cwinapp.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "framework/cwnd.h"
#include "framework/help_topic.h"
#include "framework/message_box.h"
#include "framework/message_read_rule.h"
#include "framework/message_source.h"
#include "framework/window_map.h"

CWinApp::CWinApp(LPCSTR lpszAppName) : m_pszExplicitAppName(lpszAppName)
{
}

void CWinApp::SetNamesFromPath(LPCSTR exePath)
{
    m_names = DeriveAppNames(exePath != nullptr ? exePath : "",
                             m_pszExplicitAppName != nullptr ? m_pszExplicitAppName : "");
    m_pszExeName = m_names.exeName.c_str();
    m_pszAppName = m_names.appName.c_str();
    m_pszHelpFilePath = m_names.helpFilePath.c_str();
    m_pszProfileName = m_names.profileName.c_str();
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    MessageReadRule reads;
    MSG msg;
    MessageRead read = MessageRead::Skip;
    const ViewUse loop;
    while (read != MessageRead::Quit && read != MessageRead::Broken) {
        read = reads.Judge(GetLoopMessage(&msg));
        if (read == MessageRead::Message) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
            DeleteTemporaryWindowObjects();
        }
    }
    ExitInstance();
    if (read == MessageRead::Broken)
        return kBrokenMessageLoopExitCode;
    return msg.message == WM_QUIT ? static_cast<int>(msg.wParam) : 0;
}

int CWinApp::ExitInstance()
{
    return 0;
}

BOOL CWinApp::Enable3dControlsStatic()
{
    return TRUE;
}

int CWinApp::GetProfileInt(const char* section, const char* key, int defaultValue)
{
    // The system reads a leading '-' too and hands the value back as UINT.
    return static_cast<int>(::GetPrivateProfileIntA(section, key, defaultValue, m_pszProfileName));
}

bool CWinApp::WriteProfileInt(const char* section, const char* key, int value)
{
    const std::string text = std::to_string(value);
    return ::WritePrivateProfileStringA(section, key, text.c_str(), m_pszProfileName) != FALSE;
}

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

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return ::LoadIconA(m_hInstance, MAKEINTRESOURCEA(nIDResource));
}

CWinApp* AfxGetApp()
{
    // Only CWinApp can make a CAppBase.
    return static_cast<CWinApp*>(AfxGetAppBase());
}

BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow)
{
    ::SetErrorMode(::SetErrorMode(0) | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return FALSE;
    app->m_hInstance = hInstance;
    app->m_lpCmdLine = lpCmdLine;
    app->m_nCmdShow = nCmdShow;

    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(hInstance, path, MAX_PATH);
    app->SetNamesFromPath(path);

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    return TRUE;
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    if (!AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow))
        return -1;
    CWinApp* app = AfxGetApp();
    if (!app->InitInstance())
        return app->ExitInstance();
    return app->Run();
}
