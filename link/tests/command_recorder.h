#pragma once

// The registered browser command of the opener's tests: our recorder
// program (link_command_recorder.exe beside the test program) writes the
// command line it was started with into the file that LINK_RECORD_FILE names.

#include <windows.h>

#include <optional>
#include <string>

class CommandRecorder {
public:
    // Names a fresh file in this process's environment, which the programs
    // it starts inherit.
    CommandRecorder();
    CommandRecorder(const CommandRecorder&) = delete;
    CommandRecorder& operator=(const CommandRecorder&) = delete;
    ~CommandRecorder();

    // The recorder's path in double quotes, as a registered command starts.
    static std::string QuotedProgram();

    // The command line the recorder was started with, once it comes.
    std::optional<std::string> WaitForCommandLine(DWORD timeoutMs) const;

private:
    std::string m_file;
};
