// mirrowin-cli when its standard streams misbehave: an output that cannot be
// written, an input left non-blocking, an endless line, a CR in the phrase.
// It never prints a password of a phrase other than the one given, and it
// saves its settings only once the password is out.
#include "cli/key_phrase_input.h"
#include "derive/derive_password.h"
#include "testing/posix/private_config_home.h"
#include "testing/posix/run_child.h"
#include "testing/posix/terminal_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kCli = MIRROWIN_CLI_PATH;

std::string ExpectedPassword(const std::string& keyPhrase, int maxChars, int allowDigits)
{
    PasswordInputs inputs;
    inputs.strKeyPhrase = keyPhrase;
    inputs.nMaxChars = maxChars;
    inputs.bAllowDigits = allowDigits;
    return DerivePassword(inputs, CaseTable()); // ASCII: the same in every code page
}

std::string Describe(const ChildResult& r)
{
    return "status " + std::to_string(r.exitStatus) + ", signal " + std::to_string(r.signal) +
           (r.timedOut ? " (timed out)" : "") + ", stdout of " + std::to_string(r.out.size()) + " bytes, stderr \"" +
           r.err.substr(0, 300) + "\"";
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives the process `text` as standard input, on a pipe that holds it all.
void StandardInputFrom(const std::string& text)
{
    int fds[2];
    if (pipe(fds) != 0 || write(fds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        _exit(120);
    close(fds[1]);
    dup2(fds[0], STDIN_FILENO);
    close(fds[0]);
}

// mirrowin-cli with `setUp` run in its process first: standard error (and
// whatever `setUp` leaves alone) on a terminal the test reads.
struct CliWithStreams : TerminalProgram {
    CliWithStreams(const std::function<void()>& setUp, const std::vector<std::string>& args)
        : TerminalProgram([&] {
              setUp();
              Exec(kCli, args);
          })
    {
    }
};

struct UnwritableOutput {
    const char* how;
    void (*setUp)();
    const char* reason;
};

const UnwritableOutput kUnwritableOutputs[] = {
    {"a full disk",
     [] {
         const int full = open("/dev/full", O_WRONLY);
         dup2(full, STDOUT_FILENO);
         close(full);
     },
     "No space left on device"},
    {"a closed descriptor", [] { close(STDOUT_FILENO); }, "Bad file descriptor"},
    {"a pipe its reader closed, SIGPIPE ignored",
     [] {
         int fds[2];
         if (pipe(fds) != 0)
             _exit(121);
         close(fds[0]);
         dup2(fds[1], STDOUT_FILENO);
         close(fds[1]);
         signal(SIGPIPE, SIG_IGN);
     },
     "Broken pipe"},
};

TEST(MirrowinCliStreams, HelpAndVersionFailWhenTheirOutputCannotBeWritten)
{
    const struct {
        const char* option;
        const char* message;
    } requests[] = {{"--help", "could not write the help to standard output: "},
                    {"--version", "could not write the version to standard output: "}};
    for (const UnwritableOutput& output : kUnwritableOutputs) {
        for (const auto& request : requests) {
            CliWithStreams cli(output.setUp, {request.option});
            ASSERT_TRUE(cli.Started());
            const int status = cli.WaitForEnd();
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1)
                << request.option << " on " << output.how << ": status " << status << ", shown: " << cli.Shown();
            EXPECT_NE(cli.Shown().find(std::string(request.message) + output.reason), std::string::npos)
                << request.option << " on " << output.how << ", shown: " << cli.Shown();
        }
    }
}

TEST(MirrowinCliStreams, APasswordThatCannotBeWrittenFailsAndSavesNothing)
{
    for (const UnwritableOutput& output : kUnwritableOutputs) {
        // First with no profile, then with one that holds other values.
        for (const bool existing : {false, true}) {
            std::filesystem::remove_all(PrivateConfigHome() + "/mirrowin");
            const std::string before = "[Settings]\nMax Chars=5\nDigits=0\n";
            if (existing) {
                std::filesystem::create_directories(PrivateConfigHome() + "/mirrowin");
                std::ofstream(CliProfilePath(), std::ios::binary) << before;
            }
            CliWithStreams cli(
                [&] {
                    StandardInputFrom("unwritten phrase\n");
                    output.setUp();
                },
                {"--max-chars", "12", "--digits"});
            ASSERT_TRUE(cli.Started());
            const int status = cli.WaitForEnd();
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1)
                << output.how << ": status " << status << ", shown: " << cli.Shown();
            EXPECT_NE(cli.Shown().find(std::string("could not write the password to standard output: ") + output.reason),
                      std::string::npos)
                << output.how << ", shown: " << cli.Shown();
            if (existing)
                EXPECT_EQ(ReadFile(CliProfilePath()), before) << output.how;
            else
                EXPECT_FALSE(std::filesystem::exists(PrivateConfigHome() + "/mirrowin")) << output.how;
        }
    }
}

TEST(MirrowinCliStreams, WaitsForTheWholeLineOnANonBlockingStandardInput)
{
    // The parent left standard input non-blocking; "ab" is there at once, the
    // rest of the line only later.
    CliWithStreams cli(
        [] {
            int fds[2];
            if (pipe(fds) != 0 || fcntl(fds[0], F_SETFL, O_NONBLOCK) != 0 || write(fds[1], "ab", 2) != 2)
                _exit(122);
            if (fork() == 0) {
                close(fds[0]);
                usleep(300 * 1000);
                _exit(write(fds[1], "c\n", 2) == 2 ? 0 : 1);
            }
            close(fds[1]);
            dup2(fds[0], STDIN_FILENO);
            close(fds[0]);
        },
        {"--max-chars", "16"});
    ASSERT_TRUE(cli.Started());
    const int status = cli.WaitForEnd();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ", shown: " << cli.Shown();
    EXPECT_EQ(cli.Shown(), ExpectedPassword("abc", 16, 0) + "\r\n");
}

TEST(MirrowinCliStreams, AKeyPhraseOfAMillionBytesGivesTheEnginesPassword)
{
    // As long as the dialog's fields are tested with (the longest taken is
    // tested on the reader: converting 16 MiB takes seconds).
    static const char kCharacters[] = "abcdefghijklmnopqrstuvwxyz ,.-ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string million(1000000, ' ');
    for (std::size_t i = 0; i < million.size(); ++i)
        million[i] = kCharacters[i * 7919 % (sizeof kCharacters - 1)];
    const ChildResult r = RunChild(kCli, {"--max-chars", "16", "--digits"}, million + "\r\n");
    EXPECT_TRUE(r.exited && r.exitStatus == 0) << Describe(r);
    EXPECT_EQ(r.out, ExpectedPassword(million, 16, 1) + "\n");
}

TEST(MirrowinCliStreams, AnEndlessLineIsRefusedWithAMessage)
{
    // What </dev/zero gives, and a line one byte too long.
    const std::string tooLong[] = {std::string(kMaxKeyPhraseBytes + 4096, '\0'),
                                   std::string(kMaxKeyPhraseBytes + 1, 'q') + "\n"};
    for (const std::string& input : tooLong) {
        const ChildResult r = RunChild(kCli, {"--max-chars", "12"}, input);
        EXPECT_TRUE(r.exited && r.exitStatus == 1) << Describe(r);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("the key phrase is longer than 16777216 bytes"), std::string::npos) << Describe(r);
        EXPECT_FALSE(std::filesystem::exists(CliProfilePath()));
    }
}

TEST(MirrowinCliStreams, ACarriageReturnInTheKeyPhraseIsRefused)
{
    // A CR LF line ending stays a line ending; any other CR is refused, since
    // the dialog's one-line field can never hold one and the text before it
    // may be a phrase cut short.
    const char* const refused[] = {"abc\r", "a\rbc\n", "\r", "\rabc\n", "abc\r\r\n", "abc\rdef\r\n"};
    for (const char* input : refused) {
        const ChildResult r = RunChild(kCli, {"--max-chars", "12"}, input);
        EXPECT_TRUE(r.exited && r.exitStatus == 1) << Describe(r);
        EXPECT_EQ(r.out, "") << Describe(r);
        EXPECT_NE(r.err.find("the key phrase holds a carriage return (CR)"), std::string::npos) << Describe(r);
        EXPECT_EQ(r.err.find("abc"), std::string::npos) << Describe(r);
        EXPECT_FALSE(std::filesystem::exists(CliProfilePath()));
    }
    const ChildResult crlf = RunChild(kCli, {"--max-chars", "12"}, "abc\r\nnext\r\n");
    EXPECT_EQ(crlf.exitStatus, 0) << Describe(crlf);
    EXPECT_EQ(crlf.out, ExpectedPassword("abc", 12, 0) + "\n");
}

} // namespace
