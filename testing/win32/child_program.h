#pragma once

// Another program run by a test, with bounded waits: for one of its windows,
// for its end. A child still running when the object goes is killed.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "framework/scoped_handle.h"

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Kill(); }

    // Starts `commandLine` (program path first) in `directory` (the current
    // one when empty). False when the program could not be started.
    bool Start(const std::string& commandLine, const std::string& directory = {});

    // A visible top-level window of the child whose class is `className`
    // (and caption `caption` unless null), or null when none shows up within
    // `timeoutMs`.
    HWND WaitForWindow(const char* className, const char* caption, DWORD timeoutMs) const;

    // The exit code, or nullopt when the child still runs after `timeoutMs`.
    std::optional<DWORD> WaitForExit(DWORD timeoutMs);

    void Kill();
    DWORD Id() const { return m_processId; }

private:
    ScopedKernelHandle m_process;
    DWORD m_processId = 0;
};

// The first visible top-level window of the process `processId` that
// `matches`, or null when it shows none.
HWND VisibleWindowOf(DWORD processId, const std::function<bool(HWND)>& matches);

// The directory of the running test program, ending in a backslash.
std::string TestProgramDirectory();
