#pragma once

// A stand-in for the system help viewer in tests: a window of the viewer's
// class ("MS_WINHELP") in the test process. Under Wine, WinHelpA looks for
// such a window first and hands it the request as WM_COPYDATA, so the
// request is recorded and no real viewer starts. A test that wants the
// viewer to fail to start instead puts a file that is no program under the
// viewer's name beside the program (WinHelpA finds that first): see
// UnstartableHelpViewer.

#include <windows.h>

#include <string>
#include <vector>

struct HelpRequest {
    HWND owner = nullptr;     // the window WinHelpA was given
    UINT command = 0;         // HELP_CONTEXT, HELP_FINDER...
    DWORD topic = 0;          // the data of the command
    std::string helpFile;     // the help file's path
};

class FakeHelpViewer {
public:
    FakeHelpViewer();
    FakeHelpViewer(const FakeHelpViewer&) = delete;
    FakeHelpViewer& operator=(const FakeHelpViewer&) = delete;
    ~FakeHelpViewer();

    const std::vector<HelpRequest>& Requests() const { return m_requests; }

    // Handles this thread's messages (requests from other processes arrive
    // as sent messages) until `count` requests are in or `timeoutMs` passes.
    bool WaitForRequests(std::size_t count, DWORD timeoutMs);

private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;
    std::vector<HelpRequest> m_requests;
};

// While it lives, "winhlp32.exe" in `directory` (ending in a backslash) is a
// file that is no program, so WinHelpA from a program in that directory
// cannot start the viewer.
class UnstartableHelpViewer {
public:
    explicit UnstartableHelpViewer(const std::string& directory);
    UnstartableHelpViewer(const UnstartableHelpViewer&) = delete;
    UnstartableHelpViewer& operator=(const UnstartableHelpViewer&) = delete;
    ~UnstartableHelpViewer();

private:
    std::string m_path;
};
