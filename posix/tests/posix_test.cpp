// The owners of what the Linux code holds of the system: nothing is closed
// twice or leaked, SIGPIPE comes back as it was, and a standard stream closed
// at the start can neither be used nor lend its number to a pipe.
#include "posix/ignored_sigpipe.h"
#include "posix/standard_streams.h"
#include "posix/unique_fd.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

bool IsOpen(int fd)
{
    return fcntl(fd, F_GETFD) != -1;
}

TEST(UniqueFd, ClosesItsDescriptorOnceWhereverItWasMoved)
{
    Pipe pipe = MakePipe();
    ASSERT_TRUE(pipe.read.IsOpen() && pipe.write.IsOpen());
    const int fd = pipe.read.Get();
    {
        UniqueFd moved = std::move(pipe.read);
        EXPECT_FALSE(pipe.read.IsOpen());
        UniqueFd assigned;
        assigned = std::move(moved);
        EXPECT_EQ(assigned.Get(), fd);
        EXPECT_TRUE(IsOpen(fd));
    }
    EXPECT_FALSE(IsOpen(fd));

    const int writeEnd = pipe.write.Release();
    EXPECT_FALSE(pipe.write.IsOpen());
    EXPECT_TRUE(IsOpen(writeEnd)) << "released, not closed";
    UniqueFd adopted(writeEnd);
    adopted.Reset();
    EXPECT_FALSE(IsOpen(writeEnd));
}

TEST(MakePipe, GivesConnectedEndsThatCloseOnExec)
{
    const Pipe pipe = MakePipe();
    ASSERT_EQ(write(pipe.write.Get(), "x", 1), 1);
    char byte = 0;
    ASSERT_EQ(read(pipe.read.Get(), &byte, 1), 1);
    EXPECT_EQ(byte, 'x');
    EXPECT_NE(fcntl(pipe.read.Get(), F_GETFD) & FD_CLOEXEC, 0);
    EXPECT_NE(fcntl(pipe.write.Get(), F_GETFD) & FD_CLOEXEC, 0);
}

using SignalHandler = void (*)(int);

SignalHandler SigpipeHandler()
{
    struct sigaction current {};
    sigaction(SIGPIPE, nullptr, &current);
    return current.sa_handler;
}

void SomeSigpipeHandler(int)
{
}

TEST(IgnoredSigpipe, GivesEpipeWhileItLivesThenPutsTheEarlierHandlerBack)
{
    struct sigaction handled {};
    handled.sa_handler = SomeSigpipeHandler;
    sigemptyset(&handled.sa_mask);
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGPIPE, &handled, &previous), 0);
    {
        const IgnoredSigpipe ignored;
        EXPECT_EQ(SigpipeHandler(), SIG_IGN);
        Pipe pipe = MakePipe();
        pipe.read.Reset();
        errno = 0;
        EXPECT_EQ(write(pipe.write.Get(), "x", 1), -1);
        EXPECT_EQ(errno, EPIPE);
    }
    EXPECT_EQ(SigpipeHandler(), &SomeSigpipeHandler);
    sigaction(SIGPIPE, &previous, nullptr);
}

// In a child with the streams of `closed` closed: what the streams and a new
// pipe are then, as the exit status's bits (0 when all is as it should be).
enum StreamFault {
    kNotMadeSafe = 1,
    kPipeTookAStandardNumber = 2,
    kClosedStreamUsable = 4,
    kOpenStreamChanged = 8,
};

int FaultsWithClosed(std::initializer_list<int> closed)
{
    const Pipe kept = MakePipe(); // what the open streams are, to see that they stay so
    const pid_t child = fork();
    if (child == 0) {
        for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            dup2(kept.write.Get(), stream);
        for (const int stream : closed)
            close(stream);
        int faults = OpenClosedStandardStreams() ? 0 : kNotMadeSafe;
        const Pipe later = MakePipe();
        if (!later.read.IsOpen() || later.read.Get() <= STDERR_FILENO || later.write.Get() <= STDERR_FILENO)
            faults |= kPipeTookAStandardNumber;
        for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
            const bool wasClosed = std::find(closed.begin(), closed.end(), stream) != closed.end();
            char byte = 'x';
            fcntl(stream, F_SETFL, O_NONBLOCK); // a pipe that took the number must not stall the test
            errno = 0;
            const ssize_t used = stream == STDIN_FILENO && wasClosed ? read(stream, &byte, 1) : write(stream, &byte, 1);
            if (wasClosed && !(used == -1 && errno == EBADF))
                faults |= kClosedStreamUsable;
            if (!wasClosed && used != 1)
                faults |= kOpenStreamChanged;
        }
        _exit(faults);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

TEST(OpenClosedStandardStreams, LeavesClosedStreamsUnusableAndTheirNumbersTaken)
{
    const std::initializer_list<int> cases[] = {
        {}, {STDIN_FILENO}, {STDOUT_FILENO}, {STDERR_FILENO}, {STDOUT_FILENO, STDERR_FILENO},
        {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO},
    };
    for (const auto& closed : cases) {
        std::string which;
        for (const int stream : closed)
            which += std::to_string(stream) + " ";
        EXPECT_EQ(FaultsWithClosed(closed), 0) << "closed: " << which;
    }
}

} // namespace
