#include "testing/win32/test_app.h"

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
    ON_COMMAND(kTestAppCommand, OnTestAppCommand)
END_MESSAGE_MAP()

void TestApp::OnTestAppCommand()
{
    ++m_nTestCommands;
}

TestApp& EnsureTestApp()
{
    static TestApp app;
    static const bool started = AfxWinInit(::GetModuleHandleA(nullptr), nullptr, ::GetCommandLineA(), SW_SHOWNORMAL);
    (void)started;
    return app;
}
