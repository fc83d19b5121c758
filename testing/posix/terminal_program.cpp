#include "testing/posix/terminal_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>

#include <cstdlib>

bool TerminalProgram::Fork()
{
    m_pid = forkpty(&m_master, nullptr, nullptr, nullptr);
    if (m_pid == 0)
        return false;
    if (m_pid > 0)
        m_terminal = open(ptsname(m_master), O_RDWR | O_NOCTTY);
    return true;
}

TerminalProgram::~TerminalProgram()
{
    if (m_pid > 0 && !m_reaped) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    if (m_terminal >= 0)
        close(m_terminal);
    if (m_master >= 0)
        close(m_master);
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

bool TerminalProgram::WaitFor(const std::string& text, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (text.empty() || m_shown.find(text) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd fd{m_master, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buffer[512];
        const ssize_t n = read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            return text.empty(); // closed: the program has ended
        m_shown.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

bool TerminalProgram::Type(const std::string& keys)
{
    return write(m_master, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
}

void TerminalProgram::Signal(int signal)
{
    kill(m_pid, signal);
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
    return tcgetattr(m_terminal, &settings) == 0 && (settings.c_lflag & ECHO) != 0;
}

int TerminalProgram::WaitForEnd(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        WaitFor("", std::chrono::milliseconds(50));
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_reaped = true;
            return status;
        }
    }
    return -1;
}
