// mirrowin-cli on a terminal: the prompt, echo off while the key phrase is
// typed, and the terminal's settings back on every way out.
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

const std::string kCli = MIRROWIN_CLI_PATH;

// mirrowin-cli started on a pseudo-terminal of its own (its controlling
// terminal), with a second handle on the terminal to read its settings.
class CliOnTerminal {
public:
    explicit CliOnTerminal(const char* maxChars) : CliOnTerminal([maxChars] { RunCli(maxChars); }) {}

    // Runs `child` (which must not return) in the new process instead.
    template <class Child>
    explicit CliOnTerminal(Child child)
    {
        m_pid = forkpty(&m_master, nullptr, nullptr, nullptr);
        if (m_pid == 0) {
            child();
            _exit(127);
        }
        if (m_pid > 0)
            m_terminal = open(ptsname(m_master), O_RDWR | O_NOCTTY);
    }

    [[noreturn]] static void RunCli(const char* maxChars)
    {
        execl(kCli.c_str(), kCli.c_str(), "--max-chars", maxChars, static_cast<char*>(nullptr));
        _exit(127);
    }
    ~CliOnTerminal()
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
    CliOnTerminal(const CliOnTerminal&) = delete;
    CliOnTerminal& operator=(const CliOnTerminal&) = delete;

    bool Started() const { return m_pid > 0 && m_terminal >= 0; }

    // Reads what the program shows until `text` appears or it closes the
    // terminal; false when neither happens within the time.
    bool WaitFor(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (text.empty() || m_shown.find(text) == std::string::npos) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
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

    void Type(const std::string& keys) { ASSERT_EQ(write(m_master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size())); }
    void Signal(int signal) { kill(m_pid, signal); }

    // Waits until the echo is `on` (it changes from another process).
    bool WaitForEcho(bool on, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (EchoIsOn() != on) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            usleep(5000);
        }
        return true;
    }

    bool EchoIsOn() const
    {
        termios settings{};
        return tcgetattr(m_terminal, &settings) == 0 && (settings.c_lflag & ECHO) != 0;
    }

    // Waits for the program's end; the raw wait status, or -1 on time-out.
    int WaitForEnd(std::chrono::milliseconds timeout = std::chrono::seconds(10))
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

    const std::string& Shown() const { return m_shown; }

private:
    int m_master = -1;
    int m_terminal = -1;
    pid_t m_pid = -1;
    bool m_reaped = false;
    std::string m_shown;
};

TEST(MirrowinCliOnTerminal, AsksForTheKeyPhraseWithoutShowingIt)
{
    CliOnTerminal cli("16");
    ASSERT_TRUE(cli.Started());
    ASSERT_TRUE(cli.WaitFor("Key phrase: ")) << "shown: " << cli.Shown();
    EXPECT_FALSE(cli.EchoIsOn());
    cli.Type("quiet phrase\n");
    const int status = cli.WaitForEnd();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ", shown: " << cli.Shown();
    EXPECT_TRUE(cli.EchoIsOn());

    const ChildResult piped = RunChild(kCli, {"--max-chars", "16"}, "quiet phrase\n");
    ASSERT_EQ(piped.exitStatus, 0);
    EXPECT_EQ(cli.Shown().find("quiet"), std::string::npos) << cli.Shown();
    // The password, after the line end that the unechoed Enter left out.
    EXPECT_NE(cli.Shown().find("Key phrase: \r\n" + piped.out.substr(0, 16) + "\r\n"), std::string::npos)
        << cli.Shown();
}

TEST(MirrowinCliOnTerminal, RestoresTheTerminalWhenASignalEndsItDuringThePrompt)
{
    const struct {
        const char* how;
        std::string keys; // typed at the prompt, or empty to send `signal`
        int signal;
    } cases[] = {
        {"Ctrl-C", "half typed\x03", SIGINT},
        {"Ctrl-\\", "\x1c", SIGQUIT},
        {"terminate", "", SIGTERM},
        {"hang-up", "", SIGHUP},
    };
    for (const auto& c : cases) {
        CliOnTerminal cli("8");
        ASSERT_TRUE(cli.Started());
        ASSERT_TRUE(cli.WaitFor("Key phrase: ")) << c.how << ", shown: " << cli.Shown();
        ASSERT_FALSE(cli.EchoIsOn()) << c.how;
        if (c.keys.empty())
            cli.Signal(c.signal);
        else
            cli.Type(c.keys);
        const int status = cli.WaitForEnd();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << c.how << ": status " << status;
        EXPECT_TRUE(cli.EchoIsOn()) << c.how;
        EXPECT_EQ(cli.Shown().find("typed"), std::string::npos) << c.how << ": " << cli.Shown();
    }
}

// A pipe whose ends are plain descriptors, closed when it goes.
struct Channel {
    int fd[2] = {-1, -1};
    Channel() { (void)pipe(fd); }
    ~Channel() { close(fd[0]); close(fd[1]); }
};

// Reads one byte from `fd`, or gives 0 when none comes within the time.
char ReadByte(int fd, int timeoutMs = 10000)
{
    pollfd p{fd, POLLIN, 0};
    char byte = 0;
    if (poll(&p, 1, timeoutMs) == 1 && read(fd, &byte, 1) == 1)
        return byte;
    return 0;
}

TEST(MirrowinCliOnTerminal, GivesTheTerminalBackWhileSuspendedAndSilencesItAgainOnResume)
{
    // Suspending needs job control: a small shell in the terminal's session
    // runs mirrowin-cli as a foreground job of its own, reports when the job
    // stops ('S') and resumes it when told.
    Channel report;
    Channel resume;
    CliOnTerminal cli([&] {
        signal(SIGTTOU, SIG_IGN);
        const pid_t job = fork();
        if (job == 0) {
            setpgid(0, 0);
            tcsetpgrp(STDIN_FILENO, getpid());
            signal(SIGTTOU, SIG_DFL);
            CliOnTerminal::RunCli("8");
        }
        setpgid(job, job);
        tcsetpgrp(STDIN_FILENO, job);
        int status = 0;
        waitpid(job, &status, WUNTRACED);
        if (WIFSTOPPED(status)) {
            (void)write(report.fd[1], "S", 1);
            if (ReadByte(resume.fd[0]) == 0)
                _exit(90);
            kill(-job, SIGCONT);
            waitpid(job, &status, 0);
        }
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 100);
    });
    ASSERT_TRUE(cli.Started());
    ASSERT_TRUE(cli.WaitFor("Key phrase: ")) << "shown: " << cli.Shown();
    ASSERT_FALSE(cli.EchoIsOn());

    cli.Type("\x1a"); // Ctrl-Z
    ASSERT_EQ(ReadByte(report.fd[0]), 'S') << "the job did not stop";
    EXPECT_TRUE(cli.EchoIsOn()) << "echo stays off while suspended";

    ASSERT_EQ(write(resume.fd[1], "C", 1), 1);
    EXPECT_TRUE(cli.WaitForEcho(false)) << "echo is not off again after resuming";
    cli.Type("resumed phrase\n");
    const int status = cli.WaitForEnd();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ", shown: " << cli.Shown();
    EXPECT_TRUE(cli.EchoIsOn());
    EXPECT_EQ(cli.Shown().find("resumed"), std::string::npos) << cli.Shown();
    const ChildResult piped = RunChild(kCli, {"--max-chars", "8"}, "resumed phrase\n");
    EXPECT_NE(cli.Shown().find(piped.out.substr(0, 8)), std::string::npos) << cli.Shown();
}

} // namespace
