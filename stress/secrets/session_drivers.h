#pragma once

// Driving the two halves of an end-to-end session from a Linux test: a
// program of the Windows build under Wine, talked to line by line over its
// standard input and output, and a program on a pseudo-terminal of its own.
// Every wait is bounded; a program still running when its driver goes is
// killed.

#include "posix/unique_fd.h"
#include "testing/posix/owned_process.h"

#include <chrono>
#include <string>
#include <vector>

class WineProgramSession {
public:
    WineProgramSession(const std::string& wine, const std::string& program);

    bool Started() const { return m_process.Started(); }
    bool Send(const std::string& line);
    // The next line it writes, without its line end; empty after `limit`.
    std::string ReadLine(std::chrono::milliseconds limit);
    // Closes its input and waits for its end: the exit status, or -1 when it
    // did not end within `limit`.
    int Finish(std::chrono::milliseconds limit);

private:
    UniqueFd m_in;
    UniqueFd m_out;
    OwnedProcess m_process;
    std::string m_pending;
};

struct TerminalRun {
    bool exited = false;
    int exitStatus = -1;
    std::string shown; // everything the terminal showed
};

// Runs `program` with `args` on a pseudo-terminal (XDG_CONFIG_HOME unset, so
// its settings go under HOME), types `typed` once `prompt` shows, and
// collects what the terminal shows until the program ends or `limit` passes.
TerminalRun RunOnTerminal(const std::string& program, const std::vector<std::string>& args,
                          const std::string& prompt, const std::string& typed, std::chrono::milliseconds limit);
