#include "stress/secrets/session_drivers.h"

#include "testing/posix/terminal_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Reads what `fd` gives until `done` holds for it, the other end closes, or
// `limit` passes.
template <class Done>
bool ReadUntil(int fd, std::string& text, Done done, std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    while (!done(text)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return done(text);
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

// The exit status once `pid` has ended within `limit`, else nothing (and it
// is still running).
bool WaitForEnd(pid_t pid, std::chrono::milliseconds limit, int& status)
{
    const auto deadline = Clock::now() + limit;
    for (;;) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return true;
        if (Clock::now() >= deadline)
            return false;
        usleep(20000);
    }
}

void KillAndReap(pid_t pid)
{
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

WineProgramSession::WineProgramSession(const std::string& wine, const std::string& program)
{
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0)
        return;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::string wineArgument = wine;
    std::string programArgument = program;
    char* argv[] = {wineArgument.data(), programArgument.data(), nullptr};
    if (posix_spawn(&m_pid, wine.c_str(), &actions, nullptr, argv, environ) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    m_in = in[1];
    m_out = out[0];
}

WineProgramSession::~WineProgramSession()
{
    if (m_in >= 0)
        close(m_in);
    if (m_out >= 0)
        close(m_out);
    if (m_pid > 0 && !m_reaped)
        KillAndReap(m_pid);
}

bool WineProgramSession::Send(const std::string& line)
{
    const std::string text = line + "\n";
    return m_in >= 0 && write(m_in, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

std::string WineProgramSession::ReadLine(std::chrono::milliseconds limit)
{
    ReadUntil(m_out, m_pending, [](const std::string& t) { return t.find('\n') != std::string::npos; }, limit);
    const std::size_t end = m_pending.find('\n');
    if (end == std::string::npos)
        return {};
    std::string line = m_pending.substr(0, end);
    m_pending.erase(0, end + 1);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

int WineProgramSession::Finish(std::chrono::milliseconds limit)
{
    close(m_in);
    m_in = -1;
    int status = 0;
    if (m_pid <= 0 || !WaitForEnd(m_pid, limit, status))
        return -1;
    m_reaped = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TerminalRun RunOnTerminal(const std::string& program, const std::vector<std::string>& args,
                          const std::string& prompt, const std::string& typed, std::chrono::milliseconds limit)
{
    TerminalProgram terminal([&] {
        unsetenv("XDG_CONFIG_HOME");
        TerminalProgram::Exec(program, args);
    });
    TerminalRun run;
    if (!terminal.Started())
        return run;
    if (terminal.WaitFor(prompt, limit))
        terminal.Type(typed);
    const int status = terminal.WaitForEnd(limit);
    run.exited = status != -1 && WIFEXITED(status);
    run.exitStatus = run.exited ? WEXITSTATUS(status) : -1;
    run.shown = terminal.Shown();
    return run;
}
