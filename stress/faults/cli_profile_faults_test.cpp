// Faults of mirrowin-cli's own profile: a read-only profile, a directory in
// its place and ten megabytes of garbage. The password is printed all the
// same with exit status 0 and nothing on standard error; nothing the file
// held is lost. Also many runs at once, and runs killed while they save.
#include "stress/common/ascii_password.h"
#include "stress/common/seeded_random.h"
#include "testing/posix/private_config_home.h"
#include "testing/posix/run_child.h"
#include "testing/posix/terminal_program.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string kCli = MIRROWIN_CLI_PATH;
const char kKeyPhrase[] = "fault tolerant phrase";
constexpr std::size_t kGarbageLength = 10 * 1024 * 1024;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Expected(int maxChars, int allowDigits)
{
    return AsciiPassword("", kKeyPhrase, "", maxChars, allowDigits);
}

std::string Describe(const ChildResult& r)
{
    return "status " + std::to_string(r.exitStatus) + (r.timedOut ? " (timed out)" : "") + ", stderr \"" + r.err + "\"";
}

void ExpectPassword(const std::vector<std::string>& args, const std::string& expected, const char* what)
{
    const ChildResult r = RunChild(kCli, args, std::string(kKeyPhrase) + "\n");
    EXPECT_TRUE(r.exited && r.exitStatus == 0) << what << ": " << Describe(r);
    EXPECT_EQ(r.out, expected + "\n") << what;
    EXPECT_EQ(r.err, "") << what;
}

TEST(CliProfileFaults, AReadOnlyProfileIsLeftAsItWas)
{
    const std::string text = "; mine\n[Settings]\nMax Chars=12\nDigits=1\n\n[Other]\nKeep=me\n";
    WriteFile(CliProfilePath(), text);
    ASSERT_EQ(chmod(CliProfilePath().c_str(), 0444), 0);
    ExpectPassword({"--max-chars", "5", "--no-digits"}, Expected(5, 0), "read-only profile");
    ExpectPassword({}, Expected(12, 1), "the stored values, read again");
    EXPECT_EQ(ReadFile(CliProfilePath()), text);
}

TEST(CliProfileFaults, ADirectoryInPlaceOfTheProfileGivesTheDefaultsAndStays)
{
    std::filesystem::create_directories(CliProfilePath());
    ExpectPassword({}, Expected(8, 0), "directory in place of the profile");
    ExpectPassword({"--max-chars", "9", "--digits"}, Expected(9, 1), "directory in place of the profile");
    EXPECT_TRUE(std::filesystem::is_directory(CliProfilePath()));
    EXPECT_TRUE(std::filesystem::is_empty(CliProfilePath()));
}

TEST(CliProfileFaults, TenMegabytesOfGarbageAreKeptAndTheSettingsAdded)
{
    const std::string garbage = RandomBytes(4242, kGarbageLength);
    WriteFile(CliProfilePath(), garbage);

    ExpectPassword({"--max-chars", "11", "--digits"}, Expected(11, 1), "garbage profile");
    const std::string after = ReadFile(CliProfilePath());
    ASSERT_GE(after.size(), garbage.size());
    EXPECT_TRUE(after.compare(0, garbage.size(), garbage) == 0) << "the garbage did not stay as it was";
    std::string added = after.substr(garbage.size());
    std::erase_if(added, [](char c) { return c == '\r' || c == '\n'; });
    EXPECT_EQ(added, "[Settings]Max Chars=11Digits=1") << "after the garbage";

    ExpectPassword({}, Expected(11, 1), "the values added to the garbage, read again");
    EXPECT_TRUE(ReadFile(CliProfilePath()) == after) << "a run that changes no value rewrote the file";
}

// The names in the profile's directory other than the profile's own.
std::vector<std::string> OthersBesideTheProfile()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(CliProfilePath()).parent_path()))
        if (entry.path() != CliProfilePath())
            names.push_back(entry.path().filename().string());
    return names;
}

std::string SettingsText(int maxChars, int allowDigits)
{
    return "[Settings]\nMax Chars=" + std::to_string(maxChars) + "\nDigits=" + std::to_string(allowDigits) + "\n";
}

TEST(CliProfileFaults, RunsAtTheSameTimeLeaveTheValuesOfOneOfThem)
{
    // Each run saves a Max Chars no other run uses; the file must hold it
    // with that run's digits option, never with another's.
    constexpr int kRounds = 20;
    constexpr int kRuns = 40;
    int mixed = 0;
    for (int round = 0; round < kRounds; ++round) {
        WriteFile(CliProfilePath(), SettingsText(1, 1));
        std::vector<ChildResult> results(kRuns);
        std::vector<std::thread> runs;
        for (int i = 0; i < kRuns; ++i)
            runs.emplace_back([&results, i] {
                results[i] = RunChild(kCli, {"--max-chars", std::to_string(100 + i), i % 2 ? "--digits" : "--no-digits"},
                                      std::string(kKeyPhrase) + "\n");
            });
        for (std::thread& run : runs)
            run.join();
        for (int i = 0; i < kRuns; ++i) {
            EXPECT_TRUE(results[i].exited && results[i].exitStatus == 0) << "round " << round << ", run " << i << ": "
                                                                         << Describe(results[i]);
            EXPECT_EQ(results[i].out, Expected(100 + i, i % 2) + "\n") << "round " << round << ", run " << i;
        }
        const std::string text = ReadFile(CliProfilePath());
        bool ofOneRun = false;
        for (int i = 0; i < kRuns; ++i)
            ofOneRun = ofOneRun || text == SettingsText(100 + i, i % 2);
        if (!ofOneRun) {
            ++mixed;
            ADD_FAILURE() << "round " << round << " left \"" << text << "\"";
        }
        EXPECT_EQ(OthersBesideTheProfile(), std::vector<std::string>{}) << "round " << round;
    }
    EXPECT_EQ(mixed, 0) << "rounds whose file no single run wrote, of " << kRounds;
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

// Whether process `pid` has a file open beside the profile that is neither
// the profile nor its directory: the new profile being written.
bool WritesANewProfile(pid_t pid)
{
    const std::string directory = std::filesystem::path(CliProfilePath()).parent_path().string();
    std::error_code ended;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ended)) {
        std::error_code closed;
        const std::string target = std::filesystem::read_symlink(fd.path(), closed).string();
        if (!closed && target.rfind(directory + "/", 0) == 0 && target != CliProfilePath())
            return true;
    }
    return false;
}

TEST(CliProfileFaults, ARunKilledWhileItSavesLeavesNoTemporaryFile)
{
    // Each run is killed as soon as it has the new file open, while it
    // writes and flushes ten megabytes.
    const std::string garbage = RandomBytes(4343, kGarbageLength);
    WriteFile(CliProfilePath(), garbage);
    constexpr int kKills = 3;
    int killedWhileWriting = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const std::string before = ReadFile(CliProfilePath());
        int pidPipe[2];
        ASSERT_EQ(pipe(pidPipe), 0);
        const int maxChars = 10 + kill;
        TerminalProgram cli([&] {
            const pid_t self = getpid();
            (void)write(pidPipe[1], &self, sizeof self);
            StandardInputFrom(std::string(kKeyPhrase) + "\n");
            TerminalProgram::Exec(kCli, {"--max-chars", std::to_string(maxChars)});
        });
        close(pidPipe[1]);
        pid_t pid = -1;
        const bool gotPid = read(pidPipe[0], &pid, sizeof pid) == sizeof pid;
        close(pidPipe[0]);
        ASSERT_TRUE(cli.Started() && gotPid);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool writing = false;
        while (!writing && std::chrono::steady_clock::now() < deadline && ::kill(pid, 0) == 0)
            writing = WritesANewProfile(pid);
        if (writing)
            cli.Signal(SIGKILL);
        const int status = cli.WaitForEnd();
        ASSERT_NE(status, -1);
        if (writing && WIFSIGNALED(status)) {
            ++killedWhileWriting;
            EXPECT_TRUE(ReadFile(CliProfilePath()) == before) << "kill " << kill << ": the profile changed";
        }
        EXPECT_EQ(OthersBesideTheProfile(), std::vector<std::string>{}) << "kill " << kill;
    }
    EXPECT_GT(killedWhileWriting, 0) << "no run was killed while it wrote";

    ExpectPassword({"--max-chars", "5", "--digits"}, Expected(5, 1), "after the kills");
    ExpectPassword({}, Expected(5, 1), "the values saved after the kills");
    EXPECT_EQ(OthersBesideTheProfile(), std::vector<std::string>{});
}

} // namespace
