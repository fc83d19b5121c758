// The owners of what the Linux code holds of the system: nothing is closed
// twice or leaked, and SIGPIPE comes back as it was.
#include "posix/ignored_sigpipe.h"
#include "posix/unique_fd.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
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

} // namespace
