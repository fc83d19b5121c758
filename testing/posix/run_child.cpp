#include "testing/posix/run_child.h"

#include "posix/unique_fd.h"
#include "testing/posix/owned_process.h"
#include "testing/text/byte_text.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

ChildResult RunChild(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                     std::chrono::milliseconds timeout)
{
    ChildResult result;
    Pipe in = MakePipe();
    Pipe out = MakePipe();
    Pipe err = MakePipe();
    OwnedProcess child = Spawn(program, args, in.read.Get(), out.write.Get(), err.write.Get());
    if (!child.Started())
        return result;
    in.read.Reset();
    out.write.Reset();
    err.write.Reset();
    signal(SIGPIPE, SIG_IGN);
    // POLLOUT promises room for a little, not for the rest of the input: a
    // blocking write of more would wait for a child that waits, its output
    // full, for us to read.
    fcntl(in.write.Get(), F_SETFL, fcntl(in.write.Get(), F_GETFL) | O_NONBLOCK);

    std::size_t written = 0;
    if (input.empty())
        in.write.Reset();
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const auto left = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    };
    while (out.read.IsOpen() || err.read.IsOpen()) {
        if (left().count() <= 0) {
            result.timedOut = true;
            break;
        }
        pollfd fds[3] = {{out.read.Get(), POLLIN, 0}, {err.read.Get(), POLLIN, 0}, {in.write.Get(), POLLOUT, 0}};
        if (poll(fds, 3, static_cast<int>(left().count())) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0)
                (i == 0 ? out : err).read.Reset();
            else
                (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
        }
        if (fds[2].fd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = write(in.write.Get(), input.data() + written, input.size() - written);
            if (n > 0)
                written += static_cast<std::size_t>(n);
            const bool full = n < 0 && (errno == EAGAIN || errno == EINTR);
            if ((n <= 0 && !full) || written == input.size())
                in.write.Reset();
        }
    }
    // A program ends right after its output closes; one that closed it and
    // runs on is killed at the deadline, a second's grace given.
    std::optional<int> status;
    if (!result.timedOut)
        status = child.WaitForEnd(std::max(left(), std::chrono::milliseconds(1000)));
    if (!status) {
        result.timedOut = true;
        status = child.Kill();
    }
    result.exited = WIFEXITED(*status);
    result.exitStatus = result.exited ? WEXITSTATUS(*status) : -1;
    result.signal = WIFSIGNALED(*status) ? WTERMSIG(*status) : 0;
    return result;
}

namespace {

// A stream for a failure message: its first bytes, and its size when there
// is more (a program may write a million bytes).
std::string Shown(std::string_view bytes)
{
    constexpr std::size_t kShownBytes = 300;
    if (bytes.size() <= kShownBytes)
        return QuoteBytes(bytes);
    return QuoteBytes(bytes.substr(0, kShownBytes)) + "... (" + std::to_string(bytes.size()) + " bytes)";
}

} // namespace

std::string DescribeChild(const ChildResult& result)
{
    std::string text = result.exited         ? "exit status " + std::to_string(result.exitStatus)
                       : result.signal != 0 ? "signal " + std::to_string(result.signal)
                                            : std::string("not started");
    if (result.timedOut)
        text += " (timed out)";
    return text + ", stdout " + Shown(result.out) + ", stderr " + Shown(result.err);
}
