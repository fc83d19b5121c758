// The owner of child processes and the bounded run of a child: nothing is
// leaked or left running.
#include "testing/posix/owned_process.h"
#include "testing/posix/run_child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>

namespace {

TEST(OwnedProcess, WaitsBoundedAndKillsAndCollectsWhatStillRunsWhenItGoes)
{
    OwnedProcess ends = Spawn("/bin/sh", {"-c", "exit 3"}, -1, -1, -1);
    ASSERT_TRUE(ends.Started());
    const std::optional<int> status = ends.WaitForEnd(std::chrono::seconds(10));
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 3) << *status;

    pid_t pid = -1;
    {
        OwnedProcess sleeper = Spawn("/bin/sleep", {"30"}, -1, -1, -1);
        ASSERT_TRUE(sleeper.Started());
        pid = sleeper.Id();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(sleeper.WaitForEnd(std::chrono::milliseconds(100)), std::nullopt);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
    errno = 0;
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1) << "the child was not collected";
    EXPECT_EQ(errno, ECHILD);

    EXPECT_FALSE(Spawn("/nonexistent/program", {}, -1, -1, -1).Started());
}

TEST(RunChild, KillsAChildThatClosedItsOutputButRunsOnAtTheDeadline)
{
    const auto start = std::chrono::steady_clock::now();
    const ChildResult result =
        RunChild("/bin/sh", {"-c", "echo before; exec >&- 2>&-; exec sleep 30"}, "", std::chrono::milliseconds(300));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(result.timedOut);
    EXPECT_FALSE(result.exited);
    EXPECT_EQ(result.signal, SIGKILL);
    EXPECT_EQ(result.out, "before\n");
}

TEST(RunChild, FeedsAChildThatFillsItsOutputBeforeItReadsItsInput)
{
    // Each more than a pipe holds: written whole at once, the input would
    // wait for a child that waits for its output to be read.
    constexpr std::size_t kBytes = 1 << 20;
    const std::string input(kBytes, 'i');
    const ChildResult result = RunChild("/bin/sh", {"-c", "head -c 1048576 /dev/zero; exec cat"}, input,
                                        std::chrono::seconds(20));
    ASSERT_TRUE(result.exited && result.exitStatus == 0) << DescribeChild(result);
    ASSERT_EQ(result.out.size(), 2 * kBytes);
    EXPECT_EQ(result.out.find_first_not_of('\0'), kBytes);
    EXPECT_TRUE(result.out.compare(kBytes, kBytes, input) == 0) << "the input came back whole";
}

} // namespace
