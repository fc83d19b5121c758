// mirrowin-cli --copy on a private X display (Xvfb) with the clipboard
// programs of X11: the clipboard holds the password, it is empty once the
// time is up, something copied meanwhile stays, and the password is never
// on standard output, the terminal or in a file. No display of the user's is
// ever touched: DISPLAY names the private one, WAYLAND_DISPLAY is unset.
#include "cli/clipboard.h"
#include "cli/clipboard_tool.h"
#include "posix/unique_fd.h"
#include "stress/secrets/secret_scan.h"
#include "testing/files/whole_file.h"
#include "testing/posix/owned_process.h"
#include "testing/posix/private_config_home.h"
#include "testing/posix/read_until.h"
#include "testing/posix/run_child.h"
#include "testing/posix/temporary_directory.h"
#include "testing/posix/terminal_program.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

const std::string kCli = MIRROWIN_CLI_PATH;
const std::string kKeyPhrase = "quiet clipboard phrase";

std::string ProgramOnPath(const char* name)
{
    const char* path = std::getenv("PATH");
    return FindOnPath(name, path ? path : "", IsExecutableFile);
}

// Found before any test changes PATH.
const std::string kXclip = ProgramOnPath("xclip");

// An X server of the test's own, its number chosen by the server
// (-displayfd), as DISPLAY for everything the test starts.
class PrivateDisplay {
public:
    PrivateDisplay()
    {
        const std::string xvfb = ProgramOnPath("Xvfb");
        if (xvfb.empty())
            return;
        const Pipe number = MakePipe();
        const UniqueFd null(open("/dev/null", O_RDWR | O_CLOEXEC));
        m_server = Spawn(xvfb, {"-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten", "tcp"}, null.Get(),
                         number.write.Get(), null.Get());
        std::string shown;
        const auto hasLine = [](const std::string& text) { return text.find('\n') != std::string::npos; };
        if (!m_server.Started() || ReadUntil(number.read.Get(), shown, hasLine, 20s) != ReadEnd::Done)
            return;
        m_display = ":" + shown.substr(0, shown.find('\n'));
        setenv("DISPLAY", m_display.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
    }
    ~PrivateDisplay() { unsetenv("DISPLAY"); }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool Ready() const { return !m_display.empty(); }

private:
    OwnedProcess m_server; // killed when this goes: the clipboard programs it served end with it
    std::string m_display;
};

// PATH for mirrowin-cli: one directory holding only `program` (a link to
// the packaged one), so that the test picks the tool.
class OnlyProgram {
public:
    explicit OnlyProgram(const char* program) : m_target(ProgramOnPath(program))
    {
        std::error_code error;
        if (!m_target.empty())
            std::filesystem::create_symlink(m_target, m_directory.Join(program), error);
        m_ready = !m_target.empty() && !error;
    }
    bool Ready() const { return m_ready; }
    const std::string& Path() const { return m_directory.Path(); }
    const std::string& Program() const { return m_target; }

private:
    std::string m_target;
    TemporaryDirectory m_directory;
    bool m_ready = false;
};

// The environment of mirrowin-cli's runs: PATH as given, its own temporary
// directory, and a mark that finds its processes (the clearer among them)
// in /proc.
class CliRunEnvironment {
public:
    explicit CliRunEnvironment(const std::string& path)
        : m_previousPath(std::getenv("PATH") ? std::getenv("PATH") : ""),
          m_previousTemporary(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : ""),
          m_mark(std::to_string(getpid()) + "-" + std::to_string(++s_runs))
    {
        setenv("PATH", path.c_str(), 1);
        setenv("TMPDIR", m_temporary.Path().c_str(), 1);
        setenv("MIRROWIN_CLIPBOARD_TEST_MARK", m_mark.c_str(), 1);
    }
    ~CliRunEnvironment()
    {
        setenv("PATH", m_previousPath.c_str(), 1);
        if (m_previousTemporary.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", m_previousTemporary.c_str(), 1);
        unsetenv("MIRROWIN_CLIPBOARD_TEST_MARK");
    }
    CliRunEnvironment(const CliRunEnvironment&) = delete;
    CliRunEnvironment& operator=(const CliRunEnvironment&) = delete;

    const std::string& TemporaryPath() const { return m_temporary.Path(); }

    // Whether a mirrowin-cli started here still runs (zombies have ended).
    bool CliStillRuns() const
    {
        char cli[PATH_MAX];
        if (!realpath(kCli.c_str(), cli))
            return false;
        const std::string wanted = "MIRROWIN_CLIPBOARD_TEST_MARK=" + m_mark;
        bool found = false;
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            const std::string name = entry.path().filename();
            if (name.find_first_not_of("0123456789") != std::string::npos)
                continue;
            char exe[PATH_MAX];
            const ssize_t length = readlink((entry.path() / "exe").c_str(), exe, sizeof exe - 1);
            if (length <= 0 || std::string(exe, static_cast<std::size_t>(length)) != cli)
                continue;
            const std::string environment = ReadWholeFile((entry.path() / "environ").string()).value_or("");
            found = found || environment.find(wanted + '\0') != std::string::npos;
        }
        return found;
    }

    bool WaitUntilNoCliRuns(std::chrono::milliseconds limit) const
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (CliStillRuns()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(50ms);
        }
        return true;
    }

private:
    static inline int s_runs = 0;
    std::string m_previousPath;
    std::string m_previousTemporary;
    TemporaryDirectory m_temporary;
    std::string m_mark;
};

// What the clipboard holds, as xclip reads it ("" when it holds nothing).
std::string ClipboardText()
{
    const ChildResult r = RunChild(kXclip, {"-selection", "clipboard", "-out"}, "", 5s);
    return r.out;
}

// Copies `text` as a user would, with xclip (which stays to serve it: its
// output goes nowhere, so that no pipe waits for it).
bool CopyWithXclip(const std::string& text)
{
    Pipe input = MakePipe();
    const UniqueFd null(open("/dev/null", O_RDWR | O_CLOEXEC));
    OwnedProcess xclip =
        Spawn(kXclip, {"-selection", "clipboard", "-in"}, input.read.Get(), null.Get(), null.Get());
    const bool written = write(input.write.Get(), text.data(), text.size()) == static_cast<ssize_t>(text.size());
    input.write.Reset();
    const std::optional<int> status = xclip.WaitForEnd(5s);
    return written && status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

const std::vector<std::string> kArgs = {"--other-info", "example.com", "--login", "alice", "--max-chars", "16",
                                        "--digits"};

std::vector<std::string> CopyArgs(const char* seconds)
{
    std::vector<std::string> args = kArgs;
    args.insert(args.end(), {"--copy", "--clear-after", seconds});
    return args;
}

// The password mirrowin-cli prints for the same inputs.
std::string PrintedPassword()
{
    const ChildResult r = RunChild(kCli, kArgs, kKeyPhrase + "\n");
    return r.out.empty() ? r.out : r.out.substr(0, r.out.size() - 1);
}

// No file under `root` holds the password or the key phrase.
void ExpectNoSecretUnder(const std::string& root, const std::string& password)
{
    std::vector<Needle> needles = EncodedNeedles("the password", password);
    const std::vector<Needle> phrase = EncodedNeedles("the key phrase", kKeyPhrase);
    needles.insert(needles.end(), phrase.begin(), phrase.end());
    ScanSummary summary;
    ScanTree(root, needles, summary);
    for (const ScanHit& hit : summary.hits)
        ADD_FAILURE() << hit.needle << " in " << hit.path << " at " << hit.offset;
    EXPECT_TRUE(summary.unreadable.empty()) << summary.unreadable.front();
}

bool WaitForClipboard(const std::string& text, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (ClipboardText() != text) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

class CliClipboard : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_display.Ready()) << "Xvfb did not start (package xvfb)";
        ASSERT_FALSE(kXclip.empty()) << "xclip is not on PATH (package xclip)";
        ASSERT_TRUE(m_tool.Ready()) << GetParam() << " is not on PATH";
        m_password = PrintedPassword();
        ASSERT_EQ(m_password.size(), 16u);
        ASSERT_TRUE(CopyWithXclip("what was there before"));
        m_profile = CliProfilePath();
        std::filesystem::remove(m_profile);
    }

    PrivateDisplay m_display;
    OnlyProgram m_tool{GetParam()};
    std::string m_password;
    std::string m_profile;
};

TEST_P(CliClipboard, HoldsThePasswordThenIsEmptyOnceTheTimeIsUp)
{
    const CliRunEnvironment environment(m_tool.Path());
    const auto started = std::chrono::steady_clock::now();
    const ChildResult r = RunChild(kCli, CopyArgs("3"), kKeyPhrase + "\n");
    const auto took = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(r.exited && r.exitStatus == 0) << DescribeChild(r);
    EXPECT_LT(took, 2500ms) << "the command waited for the clearing";
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("cleared in 3 seconds"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(m_password), std::string::npos);

    EXPECT_EQ(ClipboardText(), m_password);
    EXPECT_TRUE(environment.CliStillRuns()) << "no process waits to clear the clipboard";
    EXPECT_NE(FileText(m_profile).find("Max Chars=16"), std::string::npos) << "the settings were not saved";
    ASSERT_TRUE(environment.WaitUntilNoCliRuns(15s));
    EXPECT_EQ(ClipboardText(), "");
    ExpectNoSecretUnder(PrivateConfigHome(), m_password);
    ExpectNoSecretUnder(environment.TemporaryPath(), m_password);
}

TEST_P(CliClipboard, LeavesWhatTheUserCopiedMeanwhile)
{
    const CliRunEnvironment environment(m_tool.Path());
    const ChildResult r = RunChild(kCli, CopyArgs("2"), kKeyPhrase + "\n");
    ASSERT_TRUE(r.exited && r.exitStatus == 0) << DescribeChild(r);
    ASSERT_EQ(ClipboardText(), m_password);
    ASSERT_TRUE(CopyWithXclip("the user's own text"));
    ASSERT_TRUE(environment.WaitUntilNoCliRuns(15s));
    EXPECT_EQ(ClipboardText(), "the user's own text");
}

TEST_P(CliClipboard, ClearsAfterTheTerminalHasClosed)
{
    const CliRunEnvironment environment(m_tool.Path());
    {
        TerminalProgram cli([] { TerminalProgram::Exec(kCli, CopyArgs("3")); });
        ASSERT_TRUE(cli.Started());
        ASSERT_TRUE(cli.WaitFor("Key phrase: ")) << cli.Shown();
        ASSERT_TRUE(cli.Type(kKeyPhrase + "\n"));
        const int status = cli.WaitForEnd();
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ", shown: " << cli.Shown();
        EXPECT_NE(cli.Shown().find("in the clipboard"), std::string::npos) << cli.Shown();
        EXPECT_EQ(cli.Shown().find(m_password), std::string::npos) << cli.Shown();
        EXPECT_EQ(ClipboardText(), m_password);
    } // the terminal closes: its session is hung up
    EXPECT_TRUE(environment.CliStillRuns()) << "the clearing did not outlive the terminal";
    EXPECT_TRUE(WaitForClipboard("", 15s)) << "the clipboard still holds: " << ClipboardText();
}

TEST_P(CliClipboard, NeverClearsWithZeroSeconds)
{
    const CliRunEnvironment environment(m_tool.Path());
    const ChildResult r = RunChild(kCli, CopyArgs("0"), kKeyPhrase + "\n");
    ASSERT_TRUE(r.exited && r.exitStatus == 0) << DescribeChild(r);
    EXPECT_NE(r.err.find("it is not cleared"), std::string::npos) << r.err;
    EXPECT_FALSE(environment.CliStillRuns());
    EXPECT_EQ(ClipboardText(), m_password);
}

// A standard stream closed when mirrowin-cli starts takes no number from
// the pipes it opens: with output or error closed the copy works and the
// clearing comes; with input closed there is no key phrase, and the message
// says why.
TEST_P(CliClipboard, WorksWithAStandardStreamClosed)
{
    for (const int closed : {STDOUT_FILENO, STDERR_FILENO}) {
        ASSERT_TRUE(CopyWithXclip("what was there before"));
        const CliRunEnvironment environment(m_tool.Path());
        TerminalProgram cli([closed] {
            TerminalProgram::StandardInputFrom(kKeyPhrase + "\n");
            close(closed);
            TerminalProgram::Exec(kCli, CopyArgs("2"));
        });
        ASSERT_TRUE(cli.Started());
        const int status = cli.WaitForEnd();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "descriptor " << closed << " closed: status " << status << ", shown: " << cli.Shown();
        EXPECT_EQ(ClipboardText(), m_password) << "descriptor " << closed << " closed";
        EXPECT_TRUE(environment.WaitUntilNoCliRuns(15s)) << "descriptor " << closed << " closed";
        EXPECT_EQ(ClipboardText(), "") << "descriptor " << closed << " closed: the clipboard was not cleared";
    }

    ASSERT_TRUE(CopyWithXclip("what was there before"));
    const CliRunEnvironment environment(m_tool.Path());
    TerminalProgram cli([] {
        close(STDIN_FILENO);
        TerminalProgram::Exec(kCli, CopyArgs("2"));
    });
    ASSERT_TRUE(cli.Started());
    const int status = cli.WaitForEnd();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status << ", shown: " << cli.Shown();
    EXPECT_NE(cli.Shown().find("could not read the key phrase: Bad file descriptor (standard input is closed, or open "
                               "only for writing)"),
              std::string::npos)
        << cli.Shown();
    EXPECT_TRUE(environment.WaitUntilNoCliRuns(5s)) << "a clearer stays";
    EXPECT_EQ(ClipboardText(), "what was there before");
}

INSTANTIATE_TEST_SUITE_P(Tools, CliClipboard, testing::Values("xclip", "xsel"));

// The process a clipboard program leaves to serve the clipboard holds only
// its standard streams, none of them a pipe but its input (whose writer is
// gone): it keeps nothing of ours open, nobody waits for its end, and it
// may write its messages after mirrowin-cli has ended. It ignores SIGPIPE,
// so that a program that pastes and goes early does not end it.
TEST(CliClipboardServingProcess, HoldsNoDescriptorOfOurs)
{
    const TemporaryDirectory store;
    const TemporaryDirectory path;
    std::error_code linkError;
    std::filesystem::create_symlink(MIRROWIN_CLIPBOARD_STAND_IN, path.Join("xclip"), linkError);
    ASSERT_FALSE(linkError) << linkError.message();
    const std::string previousDisplay = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    setenv("DISPLAY", ":stand-in", 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("MIRROWIN_CLIPBOARD_STAND_IN_DIR", store.Path().c_str(), 1);
    const CliRunEnvironment environment(path.Path());

    // A descriptor mirrowin-cli was given without close-on-exec, as a shell
    // or a build tool leaves them: a program that kept it would hold up
    // whoever waits for its end.
    constexpr int kInherited = 5;
    Pipe inherited = MakePipe();
    TerminalProgram cli([&] {
        TerminalProgram::StandardInputFrom(kKeyPhrase + "\n");
        dup2(inherited.write.Get(), kInherited);
        TerminalProgram::Exec(kCli, {"--copy", "--clear-after", "0"});
    });
    ASSERT_TRUE(cli.Started());
    const int status = cli.WaitForEnd();
    if (previousDisplay.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", previousDisplay.c_str(), 1);
    unsetenv("MIRROWIN_CLIPBOARD_STAND_IN_DIR");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ", shown: " << cli.Shown();
    inherited.write.Reset();

    ASSERT_TRUE(WriteWholeFile(store.Join("write-now"), ""));
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!TestFileExists(store.Join("served")) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(50ms);
    EXPECT_EQ(FileText(store.Join("served")), "SIGPIPE ignored\n0 pipe\n1 other\n2 other\n")
        << "the serving process ended (SIGPIPE?), holds more than its own streams, or dies of a paster that goes";
    // The paste command writes to a pipe of ours, which may close early.
    EXPECT_EQ(FileText(store.Join("pasted")), "default\n");
    std::string ignored;
    EXPECT_EQ(ReadUntil(inherited.read.Get(), ignored, [](const std::string&) { return false; }, 5s), ReadEnd::Closed)
        << "a process still holds the descriptor mirrowin-cli was given";
}

// Without a desktop session or a clipboard program, the key phrase is not
// read; when the program fails or the clipboard does not take the password,
// mirrowin-cli fails. Either way nothing is printed and nothing saved.
TEST(CliClipboardFailure, PrintsAndSavesNothing)
{
    const PrivateDisplay display;
    ASSERT_TRUE(display.Ready());
    const TemporaryDirectory empty;
    const TemporaryDirectory failing;
    const TemporaryDirectory forgetful;
    ASSERT_TRUE(WriteWholeFile(failing.Join("xclip"), "#!/bin/sh\necho \"Error: cannot open the display\" >&2\nexit 1\n"));
    ASSERT_TRUE(WriteWholeFile(forgetful.Join("xclip"),
                               "#!/bin/sh\ncase \"$*\" in *-out*) printf 'other text' ;; *) ;; esac\n"));
    for (const TemporaryDirectory* fake : {&failing, &forgetful})
        std::filesystem::permissions(fake->Join("xclip"), std::filesystem::perms::owner_all);
    const struct {
        const char* what;
        bool session;
        std::string path;
        std::string mustSay;
    } cases[] = {
        {"no clipboard program", true, empty.Path(), "needs a clipboard program on PATH: xclip or xsel"},
        {"no desktop session", false, std::getenv("PATH"), "neither WAYLAND_DISPLAY nor DISPLAY is set"},
        {"a program that fails", true, failing.Path(), "xclip failed (exit status 1): Error: cannot open the display"},
        {"a clipboard that does not take it", true, forgetful.Path(), "the clipboard did not take the password"},
    };
    const std::string privateDisplay = std::getenv("DISPLAY");
    for (const auto& c : cases) {
        if (!c.session)
            unsetenv("DISPLAY");
        const CliRunEnvironment environment(c.path);
        const ChildResult r = RunChild(kCli, CopyArgs("45"), kKeyPhrase + "\n");
        setenv("DISPLAY", privateDisplay.c_str(), 1);
        EXPECT_TRUE(r.exited && r.exitStatus == 1) << c.what << ": " << DescribeChild(r);
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_NE(r.err.find(c.mustSay), std::string::npos) << c.what << ": " << r.err;
        EXPECT_FALSE(TestFileExists(CliProfilePath())) << c.what << ": the settings were saved";
        EXPECT_TRUE(environment.WaitUntilNoCliRuns(5s)) << c.what << ": a clearer stays";
    }
}

} // namespace
