#pragma once

#include "posix/unique_fd.h"
#include "testing/posix/owned_process.h"

#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

// A program started on a pseudo-terminal of its own (its controlling
// terminal), with a second handle on the terminal to read its settings.
// Every wait is bounded; a program still running when this goes is killed.
class TerminalProgram {
public:
    // Runs `child` (which must not return) in the new process.
    template <class Child>
    explicit TerminalProgram(Child child)
    {
        if (Fork())
            return;
        child();
        _exit(127);
    }
    TerminalProgram(const TerminalProgram&) = delete;
    TerminalProgram& operator=(const TerminalProgram&) = delete;

    // For the child: replaces it with `program` and its arguments.
    [[noreturn]] static void Exec(const std::string& program, const std::vector<std::string>& args);
    // For the child: gives it `text` as standard input, on a pipe that holds
    // it all, in place of the terminal.
    static void StandardInputFrom(const std::string& text);

    bool Started() const { return m_process.Started() && m_terminal.IsOpen(); }
    pid_t Id() const { return m_process.Id(); }

    // Reads what the program shows until `text` appears or it closes the
    // terminal; false when neither happens within the time.
    bool WaitFor(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // Types `keys`; false when the terminal did not take them all.
    bool Type(const std::string& keys);
    void Signal(int signal) { m_process.Signal(signal); }

    // Waits until the echo is `on` (it changes from another process).
    bool WaitForEcho(bool on, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    bool EchoIsOn() const;

    // Waits for the program's end, reading what it shows meanwhile; the raw
    // wait status, or -1 on time-out.
    int WaitForEnd(std::chrono::milliseconds timeout = std::chrono::seconds(10));

    const std::string& Shown() const { return m_shown; }

private:
    // In the parent: true, with the child started (or not, see Started).
    // In the child: false.
    bool Fork();

    UniqueFd m_master;
    UniqueFd m_terminal;
    OwnedProcess m_process; // declared last, so the program is killed before its terminal closes
    std::string m_shown;
};
