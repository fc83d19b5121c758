// mirrowin-cli on a terminal: the prompt, echo off while the key phrase is
// typed, and the terminal's settings back on every way out.
#include "cli/key_phrase_input.h"
#include "posix/unique_fd.h"
#include "testing/posix/run_child.h"
#include "testing/posix/terminal_program.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

const std::string kCli = MIRROWIN_CLI_PATH;

// mirrowin-cli with --max-chars, on a terminal of its own.
class CliOnTerminal : public TerminalProgram {
public:
    explicit CliOnTerminal(const char* maxChars) : TerminalProgram([maxChars] { RunCli(maxChars); }) {}
    using TerminalProgram::TerminalProgram;

    [[noreturn]] static void RunCli(const char* maxChars) { Exec(kCli, {"--max-chars", maxChars}); }
};

TEST(MirrowinCliOnTerminal, AsksForTheKeyPhraseWithoutShowingIt)
{
    CliOnTerminal cli("16");
    ASSERT_TRUE(cli.Started());
    ASSERT_TRUE(cli.WaitFor("Key phrase: ")) << "shown: " << cli.Shown();
    EXPECT_FALSE(cli.EchoIsOn());
    ASSERT_TRUE(cli.Type("quiet phrase\n"));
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
            ASSERT_TRUE(cli.Type(c.keys)) << c.how;
        const int status = cli.WaitForEnd();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << c.how << ": status " << status;
        EXPECT_TRUE(cli.EchoIsOn()) << c.how;
        EXPECT_EQ(cli.Shown().find("typed"), std::string::npos) << c.how << ": " << cli.Shown();
    }
}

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
    const Pipe report = MakePipe();
    const Pipe resume = MakePipe();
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
            (void)write(report.write.Get(), "S", 1);
            if (ReadByte(resume.read.Get()) == 0)
                _exit(90);
            kill(-job, SIGCONT);
            waitpid(job, &status, 0);
        }
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 100);
    });
    ASSERT_TRUE(cli.Started());
    ASSERT_TRUE(cli.WaitFor("Key phrase: ")) << "shown: " << cli.Shown();
    ASSERT_FALSE(cli.EchoIsOn());

    ASSERT_TRUE(cli.Type("\x1a")); // Ctrl-Z
    ASSERT_EQ(ReadByte(report.read.Get()), 'S') << "the job did not stop";
    EXPECT_TRUE(cli.EchoIsOn()) << "echo stays off while suspended";

    ASSERT_EQ(write(resume.write.Get(), "C", 1), 1);
    EXPECT_TRUE(cli.WaitForEcho(false)) << "echo is not off again after resuming";
    ASSERT_TRUE(cli.Type("resumed phrase\n"));
    const int status = cli.WaitForEnd();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ", shown: " << cli.Shown();
    EXPECT_TRUE(cli.EchoIsOn());
    EXPECT_EQ(cli.Shown().find("resumed"), std::string::npos) << cli.Shown();
    const ChildResult piped = RunChild(kCli, {"--max-chars", "8"}, "resumed phrase\n");
    EXPECT_NE(cli.Shown().find(piped.out.substr(0, 8)), std::string::npos) << cli.Shown();
}

TEST(MirrowinCliOnTerminal, ReadsNothingWhenItCannotTurnTheEchoOff)
{
    // A background process group with no parent in the session outside it
    // (orphaned: its shell is gone) may not change the terminal's settings:
    // tcsetattr fails with EIO. The terminal's session leader starts a child
    // that starts the group and ends; the group's first process runs
    // mirrowin-cli and reports how it ended.
    const Pipe report = MakePipe();
    CliOnTerminal cli([&] {
        Pipe groupAlive = MakePipe();
        const pid_t child = fork();
        if (child == 0) {
            const pid_t self = getpid();
            if (fork() == 0) {
                setpgid(0, 0);
                for (int i = 0; i < 1000 && getppid() == self; ++i)
                    usleep(10000);
                const pid_t run = fork();
                if (run == 0)
                    CliOnTerminal::RunCli("8");
                int status = 0;
                waitpid(run, &status, 0);
                (void)write(report.write.Get(), &status, sizeof status);
                _exit(0);
            }
            _exit(0);
        }
        waitpid(child, nullptr, 0);
        // The session and its terminal stay until the group is done.
        groupAlive.write.Reset();
        char byte;
        (void)read(groupAlive.read.Get(), &byte, 1);
        _exit(0);
    });
    ASSERT_TRUE(cli.Started());
    EXPECT_NE(cli.WaitForEnd(), -1);
    pollfd reported{report.read.Get(), POLLIN, 0};
    int status = -1;
    ASSERT_EQ(poll(&reported, 1, 10000), 1) << "shown: " << cli.Shown();
    ASSERT_EQ(read(report.read.Get(), &status, sizeof status), static_cast<ssize_t>(sizeof status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status << ", shown: " << cli.Shown();
    EXPECT_NE(cli.Shown().find("could not turn off the terminal's echo (Input/output error)"), std::string::npos)
        << cli.Shown();
    EXPECT_EQ(cli.Shown().find("Key phrase: "), std::string::npos) << cli.Shown();
}

TEST(MirrowinCliOnTerminal, RefusesAnEndlessLineAndGivesTheTerminalBack)
{
    // A terminal in canonical mode ends its lines at 4095 bytes; one in
    // non-canonical mode passes on whatever comes, as a paste might.
    CliOnTerminal cli([] {
        termios settings{};
        tcgetattr(STDIN_FILENO, &settings);
        settings.c_lflag &= ~static_cast<tcflag_t>(ICANON);
        settings.c_cc[VMIN] = 1;
        settings.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &settings);
        CliOnTerminal::RunCli("8");
    });
    ASSERT_TRUE(cli.Started());
    ASSERT_TRUE(cli.WaitFor("Key phrase: ")) << "shown: " << cli.Shown();
    ASSERT_FALSE(cli.EchoIsOn());
    ASSERT_TRUE(cli.Type(std::string(kMaxKeyPhraseBytes + 2, 'x')));
    const int status = cli.WaitForEnd();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
    EXPECT_NE(cli.Shown().find("the key phrase is longer than 16777216 bytes"), std::string::npos)
        << cli.Shown().substr(0, 300);
    EXPECT_TRUE(cli.EchoIsOn());
}

// What the terminal shows before the prompt, for mirrowin-cli run with `args`.
std::string ShownBeforeThePrompt(const std::vector<std::string>& args)
{
    CliOnTerminal cli([&] { TerminalProgram::Exec(kCli, args); });
    EXPECT_TRUE(cli.WaitFor("Key phrase: ")) << cli.Shown();
    EXPECT_TRUE(cli.Type("quiet phrase\n"));
    const int status = cli.WaitForEnd();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ", shown: " << cli.Shown();
    return cli.Shown().substr(0, cli.Shown().find("Key phrase: "));
}

TEST(MirrowinCliOnTerminal, SaysWhichRememberedValuesItUses)
{
    EXPECT_EQ(ShownBeforeThePrompt({}), "") << "the first run has nothing remembered";
    ASSERT_EQ(RunChild(kCli, {"--max-chars", "12", "--digits"}, "x\n").exitStatus, 0);
    const struct {
        std::vector<std::string> args;
        std::string shown;
    } cases[] = {
        {{}, "Max Chars 12 and digits from the last password\r\n"},
        {{"--other-info", "example.com"}, "Max Chars 12 and digits from the last password\r\n"},
        {{"--max-chars", "12"}, "Digits from the last password\r\n"},
        {{"--digits"}, "Max Chars 12 from the last password\r\n"},
        {{"--max-chars", "12", "--no-digits"}, ""},
        {{"--max-chars", "9"}, "No digits from the last password\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownBeforeThePrompt(c.args), c.shown) << (c.args.empty() ? "" : c.args[0]);
    // Not where no one reads it as it comes.
    const ChildResult piped = RunChild(kCli, {}, "x\n");
    EXPECT_EQ(piped.err, "") << DescribeChild(piped);
}

} // namespace
