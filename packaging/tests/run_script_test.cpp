// The run command (scripts/run.sh) where there is no display: on a terminal
// it builds mirrowin-cli and runs it with the arguments given; with neither a
// display nor a terminal it says why it cannot run and fails.
#include "testing/posix/private_config_home.h"
#include "testing/posix/run_child.h"
#include "testing/posix/terminal_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::string kRunScript = std::string(MIRROWIN_SOURCE_DIR) + "/scripts/run.sh";
const std::string kCli = MIRROWIN_CLI_PATH;
const std::vector<std::string> kArgs = {"--other-info", "example.com", "--login", "alice", "--max-chars", "12",
                                        "--digits"};

class RunScriptWithoutDisplay : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(PrivateConfigHome().empty());
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }
};

TEST_F(RunScriptWithoutDisplay, OnATerminalBuildsTheCliAndGivesItsPassword)
{
    TerminalProgram run([] {
        std::vector<std::string> args{kRunScript};
        args.insert(args.end(), kArgs.begin(), kArgs.end());
        TerminalProgram::Exec("/bin/bash", args);
    });
    ASSERT_TRUE(run.Started());
    // The first run builds mirrowin-cli.
    ASSERT_TRUE(run.WaitFor("Key phrase: ", std::chrono::minutes(8))) << "shown: " << run.Shown();
    ASSERT_TRUE(run.Type("quiet phrase\n"));
    const int status = run.WaitForEnd(std::chrono::seconds(30));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ", shown: " << run.Shown();

    const ChildResult cli = RunChild(kCli, kArgs, "quiet phrase\n");
    ASSERT_EQ(cli.exitStatus, 0) << cli.err;
    ASSERT_EQ(cli.out.size(), 13u) << cli.out;
    const std::string password = cli.out.substr(0, 12);
    const std::size_t prompt = run.Shown().rfind("Key phrase: ");
    EXPECT_NE(run.Shown().find(password + "\r\n", prompt), std::string::npos) << run.Shown();
    EXPECT_EQ(run.Shown().find("quiet phrase"), std::string::npos) << "the phrase was shown: " << run.Shown();
}

TEST_F(RunScriptWithoutDisplay, WithoutATerminalExplainsAndFails)
{
    std::vector<std::string> args{kRunScript};
    args.insert(args.end(), kArgs.begin(), kArgs.end());
    const ChildResult run = RunChild("/bin/bash", args, "quiet phrase\n", std::chrono::seconds(30));
    ASSERT_TRUE(run.exited) << "timed out: " << run.timedOut << ", signal " << run.signal;
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("no terminal"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("mirrowin-cli"), std::string::npos) << run.err;
}

} // namespace
