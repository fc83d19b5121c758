// mirrowin-cli when its standard streams misbehave: an output that cannot be
// written, an input left non-blocking, an endless line, a CR in the phrase.
// It never prints a password of a phrase other than the one given, and it
// saves its settings only once the password is out.
#include "cli/key_phrase_input.h"
#include "posix/unique_fd.h"
#include "testing/files/whole_file.h"
#include "testing/posix/private_config_home.h"
#include "testing/posix/run_child.h"
#include "testing/posix/terminal_program.h"
#include "testing/vectors/ascii_password.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

const std::string kCli = MIRROWIN_CLI_PATH;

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
         const UniqueFd full(open("/dev/full", O_WRONLY | O_CLOEXEC));
         dup2(full.Get(), STDOUT_FILENO);
     },
     "No space left on device"},
    {"a closed descriptor", [] { close(STDOUT_FILENO); }, "Bad file descriptor"},
    {"a pipe its reader closed, SIGPIPE ignored",
     [] {
         Pipe pipe = MakePipe();
         if (!pipe.write.IsOpen())
             _exit(121);
         pipe.read.Reset();
         dup2(pipe.write.Get(), STDOUT_FILENO);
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
                ASSERT_TRUE(WriteWholeFile(CliProfilePath(), before));
            }
            CliWithStreams cli(
                [&] {
                    TerminalProgram::StandardInputFrom("unwritten phrase\n");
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
                EXPECT_EQ(FileText(CliProfilePath()), before) << output.how;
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
            Pipe input = MakePipe();
            if (!input.read.IsOpen() || fcntl(input.read.Get(), F_SETFL, O_NONBLOCK) != 0 ||
                write(input.write.Get(), "ab", 2) != 2)
                _exit(122);
            if (fork() == 0) {
                usleep(300 * 1000);
                _exit(write(input.write.Get(), "c\n", 2) == 2 ? 0 : 1);
            }
            input.write.Reset();
            dup2(input.read.Get(), STDIN_FILENO);
        },
        {"--max-chars", "16"});
    ASSERT_TRUE(cli.Started());
    const int status = cli.WaitForEnd();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ", shown: " << cli.Shown();
    EXPECT_EQ(cli.Shown(), AsciiPassword("", "abc", "", 16, 0) + "\r\n");
}

TEST(MirrowinCliStreams, AKeyPhraseOfAMillionBytesGivesTheEnginesPassword)
{
    // As long as the dialog's fields are tested with (the longest taken is
    // tested on the reader: converting 16 MiB takes seconds).
    static const char kCharacters[] = "abcdefghijklmnopqrstuvwxyz ,.-ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string million(1000000, ' ');
    for (std::size_t i = 0; i < million.size(); ++i)
        million[i] = kCharacters[i * 7919 % (sizeof kCharacters - 1)];
    // Under the sanitizers the run takes seconds: more than RunChild's usual
    // bound when other tests run beside it.
    const ChildResult r =
        RunChild(kCli, {"--max-chars", "16", "--digits"}, million + "\r\n", std::chrono::seconds(40));
    EXPECT_TRUE(r.exited && r.exitStatus == 0) << DescribeChild(r);
    EXPECT_EQ(r.out, AsciiPassword("", million, "", 16, 1) + "\n");
}

TEST(MirrowinCliStreams, AnEndlessLineIsRefusedWithAMessage)
{
    // What </dev/zero gives, and a line one byte too long.
    const std::string tooLong[] = {std::string(kMaxKeyPhraseBytes + 4096, '\0'),
                                   std::string(kMaxKeyPhraseBytes + 1, 'q') + "\n"};
    for (const std::string& input : tooLong) {
        const ChildResult r = RunChild(kCli, {"--max-chars", "12"}, input);
        EXPECT_TRUE(r.exited && r.exitStatus == 1) << DescribeChild(r);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("the key phrase is longer than 16777216 bytes"), std::string::npos) << DescribeChild(r);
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
        EXPECT_TRUE(r.exited && r.exitStatus == 1) << DescribeChild(r);
        EXPECT_EQ(r.out, "") << DescribeChild(r);
        EXPECT_NE(r.err.find("the key phrase holds a carriage return (CR)"), std::string::npos) << DescribeChild(r);
        EXPECT_EQ(r.err.find("abc"), std::string::npos) << DescribeChild(r);
        EXPECT_FALSE(std::filesystem::exists(CliProfilePath()));
    }
    const ChildResult crlf = RunChild(kCli, {"--max-chars", "12"}, "abc\r\nnext\r\n");
    EXPECT_EQ(crlf.exitStatus, 0) << DescribeChild(crlf);
    EXPECT_EQ(crlf.out, AsciiPassword("", "abc", "", 12, 0) + "\n");
}

} // namespace
