#pragma once

// The application object of a test program: names, captions and the profile
// come from the test program's own path, as they would for the real program.

#include "framework/framework.h"

// The command id the test application's map answers, to show that commands
// no window handles reach the application object.
constexpr UINT kTestAppCommand = 0xE7F0;

class TestApp : public CWinApp {
public:
    int m_nTestCommands = 0;

protected:
    DECLARE_MESSAGE_MAP()

    void OnTestAppCommand();
};

// The one test application, set up on first use with AfxWinInit (error mode,
// instance, names, common controls) but without InitInstance.
TestApp& EnsureTestApp();
