#include "testing/posix/terminal_program.h"

#include "testing/posix/read_until.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>

#include <cstdlib>

bool TerminalProgram::Fork()
{
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0)
        return false;
    m_master.Reset(master);
    m_process = OwnedProcess(pid);
    if (pid > 0)
        m_terminal.Reset(open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC));
    return true;
}

void TerminalProgram::Exec(const std::string& program, const std::vector<std::string>& args)
{
    std::vector<std::string> owned{program};
    owned.insert(owned.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : owned)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

void TerminalProgram::StandardInputFrom(const std::string& text)
{
    const Pipe input = MakePipe();
    if (write(input.write.Get(), text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
        dup2(input.read.Get(), STDIN_FILENO) != STDIN_FILENO)
        _exit(120);
}

bool TerminalProgram::WaitFor(const std::string& text, std::chrono::milliseconds timeout)
{
    const auto shows = [&](const std::string& shown) { return !text.empty() && shown.find(text) != std::string::npos; };
    const ReadEnd end = ReadUntil(m_master.Get(), m_shown, shows, timeout);
    // Waiting for no text ends well when the program closes the terminal.
    return end == ReadEnd::Done || (end == ReadEnd::Closed && text.empty());
}

bool TerminalProgram::Type(const std::string& keys)
{
    return write(m_master.Get(), keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
}

bool TerminalProgram::WaitForEcho(bool on, std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (EchoIsOn() != on) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        usleep(5000);
    }
    return true;
}

bool TerminalProgram::EchoIsOn() const
{
    termios settings{};
    return tcgetattr(m_terminal.Get(), &settings) == 0 && (settings.c_lflag & ECHO) != 0;
}

int TerminalProgram::WaitForEnd(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        WaitFor("", std::chrono::milliseconds(50));
        if (const std::optional<int> status = m_process.WaitForEnd(std::chrono::milliseconds(0)))
            return *status;
    }
    return -1;
}
