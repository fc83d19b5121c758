#include "cli/clipboard.h"

#include "posix/ignored_sigpipe.h"
#include "posix/unique_fd.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// How long one command of the tool may take.
constexpr std::chrono::seconds kToolTime{5};
// How long the clipboard may take to give back what was copied, and how
// often it is asked meanwhile.
constexpr std::chrono::milliseconds kCopyArrivalTime{2000};
constexpr std::chrono::milliseconds kCopyArrivalPoll{50};
// The most of a tool's standard error kept for a message.
constexpr std::size_t kErrorBytes = 512;

struct ToolRun {
    int startError = 0;    // errno when the program could not be started
    bool finished = false; // exited within the time
    int exitStatus = -1;
    std::string output;      // standard output, when captured
    bool outputCut = false;  // more than the limit came
    std::string errorOutput; // the start of standard error
};

// The start of what a tool wrote to `errors` (its standard error).
std::string ReadErrors(const UniqueFd& errors)
{
    std::string text(kErrorBytes, '\0');
    const ssize_t count = pread(errors.Get(), text.data(), text.size(), 0);
    text.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    return text;
}

// Runs `command` with `input` on its standard input, capturing at most
// `outputLimit` bytes of its standard output (none: standard output on
// /dev/null). A tool that leaves a process behind to serve the clipboard
// (they all do when copying) is done when the program it started exits.
//
// That process must not hang on anything of ours, nor die of it: it gets no
// descriptor but its standard streams, and its standard error is a file in
// memory rather than a pipe, so that nobody waits for its end and writing
// to it never meets a reader that has gone. Nor may it die of a program
// that pastes and goes before it has read everything (on Wayland the
// clipboard's text goes to the paster through a pipe): the commands without
// output, copy and clear, start with SIGPIPE ignored, as it is here while a
// tool runs. Only the paste command writes to a pipe of ours, and when we
// stop reading it (too much came) it should die of SIGPIPE, as any program
// in a pipeline would: it starts with SIGPIPE at its default.
ToolRun RunTool(const ToolCommand& command, std::string_view input, std::optional<std::size_t> outputLimit)
{
    // A tool that ends without reading all its input leaves EPIPE, not a signal.
    const IgnoredSigpipe ignored;
    ToolRun run;
    auto [inRead, inWrite] = MakePipe();
    auto [outRead, outWrite] = outputLimit ? MakePipe() : Pipe{};
    const UniqueFd errors(memfd_create("clipboard tool errors", MFD_CLOEXEC));
    const UniqueFd null(open("/dev/null", O_RDWR | O_CLOEXEC));
    if (!inRead.IsOpen() || (outputLimit && !outRead.IsOpen()) || !errors.IsOpen() || !null.IsOpen()) {
        run.startError = errno;
        return run;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inRead.Get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outputLimit ? outWrite.Get() : null.Get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors.Get(), STDERR_FILENO);
    // Also what this process was given without close-on-exec.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    if (outputLimit)
        sigaddset(&defaults, SIGPIPE);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    // A session of its own: the process a tool leaves to serve the clipboard
    // must not die of the hang-up that ends ours when our terminal goes (or
    // when mirrowin-cli leads the terminal's session and exits).
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSID);

    std::vector<char*> argv{const_cast<char*>(command.program.c_str())};
    for (const std::string& argument : command.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    run.startError = posix_spawn(&pid, command.program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (run.startError != 0)
        return run;
    inRead.Reset();
    outWrite.Reset();
    if (input.empty())
        inWrite.Reset();
    else
        fcntl(inWrite.Get(), F_SETFL, O_NONBLOCK);

    // The text goes in, whatever comes out is read, until the program has
    // exited and closed its output (or the time is up).
    const auto deadline = Clock::now() + kToolTime;
    bool exited = false;
    int status = 0;
    while (Clock::now() < deadline) {
        pollfd fds[2] = {{inWrite.Get(), POLLOUT, 0}, {outRead.Get(), POLLIN, 0}};
        if (poll(fds, 2, 10) < 0 && errno != EINTR)
            break;
        if (inWrite.IsOpen() && fds[0].revents) {
            const ssize_t written = write(inWrite.Get(), input.data(), input.size());
            if (written > 0)
                input.remove_prefix(static_cast<std::size_t>(written));
            if (written < 0 || input.empty())
                inWrite.Reset();
        }
        if (outRead.IsOpen() && fds[1].revents) {
            char buffer[4096];
            const ssize_t count = read(outRead.Get(), buffer, sizeof buffer);
            if (count <= 0)
                outRead.Reset();
            else if (run.output.size() + static_cast<std::size_t>(count) > *outputLimit) {
                run.outputCut = true;
                outRead.Reset();
            } else
                run.output.append(buffer, static_cast<std::size_t>(count));
        }
        if (!exited)
            exited = waitpid(pid, &status, WNOHANG) == pid;
        if (exited && !outRead.IsOpen())
            break;
    }
    if (!exited) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return run;
    }
    run.finished = !outRead.IsOpen();
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.errorOutput = ReadErrors(errors);
    return run;
}

std::string ProgramName(const ToolCommand& command)
{
    return command.program.substr(command.program.rfind('/') + 1);
}

std::string FirstLineOf(const std::string& text)
{
    const std::size_t end = text.find_first_of("\r\n");
    return text.substr(0, end);
}

// Why a run failed, or "" when it did not.
std::string DescribeFailure(const ToolCommand& command, const ToolRun& run)
{
    const std::string name = ProgramName(command);
    if (run.startError != 0)
        return "could not start " + command.program + ": " + std::strerror(run.startError);
    if (!run.finished)
        return name + " did not finish within " + std::to_string(kToolTime.count()) + " seconds";
    if (run.exitStatus != 0) {
        const std::string said = FirstLineOf(run.errorOutput);
        return name + " failed (exit status " + std::to_string(run.exitStatus) + ")" + (said.empty() ? "" : ": " + said);
    }
    return {};
}

} // namespace

ClipboardEnvironment ProcessClipboardEnvironment()
{
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    return {variable("WAYLAND_DISPLAY"), variable("DISPLAY"), variable("PATH")};
}

bool IsExecutableFile(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool CopyToClipboard(const ClipboardTool& tool, std::string_view text, std::string& error)
{
    error = DescribeFailure(tool.copy, RunTool(tool.copy, text, std::nullopt));
    if (!error.empty())
        return false;
    const auto deadline = Clock::now() + kCopyArrivalTime;
    while (true) {
        if (PasteFromClipboard(tool, text.size()) == text)
            return true;
        if (Clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(kCopyArrivalPoll);
    }
    ClearClipboard(tool);
    error = "the clipboard did not take the password (" + ProgramName(tool.paste) + " gives something else)";
    return false;
}

std::optional<std::string> PasteFromClipboard(const ClipboardTool& tool, std::size_t limit)
{
    ToolRun run = RunTool(tool.paste, {}, limit);
    if (!DescribeFailure(tool.paste, run).empty() || run.outputCut)
        return std::nullopt;
    return std::move(run.output);
}

bool ClearClipboard(const ClipboardTool& tool)
{
    return DescribeFailure(tool.clear, RunTool(tool.clear, {}, std::nullopt)).empty();
}
