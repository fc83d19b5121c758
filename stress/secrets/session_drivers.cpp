#include "stress/secrets/session_drivers.h"

#include "testing/posix/read_until.h"
#include "testing/posix/terminal_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

WineProgramSession::WineProgramSession(const std::string& wine, const std::string& program)
{
    Pipe in = MakePipe();
    Pipe out = MakePipe();
    if (!in.read.IsOpen() || !out.read.IsOpen())
        return;
    m_process = Spawn(wine, {program}, in.read.Get(), out.write.Get(), -1);
    if (!m_process.Started())
        return;
    m_in = std::move(in.write);
    m_out = std::move(out.read);
}

bool WineProgramSession::Send(const std::string& line)
{
    const std::string text = line + "\n";
    return m_in.IsOpen() && write(m_in.Get(), text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

std::string WineProgramSession::ReadLine(std::chrono::milliseconds limit)
{
    ReadUntil(m_out.Get(), m_pending, [](const std::string& t) { return t.find('\n') != std::string::npos; }, limit);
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
    m_in.Reset();
    const std::optional<int> status = m_process.WaitForEnd(limit);
    return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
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
