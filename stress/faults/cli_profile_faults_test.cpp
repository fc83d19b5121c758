// Faults of mirrowin-cli's own profile: a read-only profile, a directory in
// its place and ten megabytes of garbage. The password is printed all the
// same with exit status 0, and standard error says only that values the
// next run would not use could not be saved; nothing the file held is lost. Also many runs at once, and runs killed while they save.
#include "stress/common/seeded_random.h"
#include "testing/files/whole_file.h"
#include "testing/posix/private_config_home.h"
#include "testing/posix/run_child.h"
#include "testing/posix/terminal_program.h"
#include "testing/vectors/ascii_password.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string kCli = MIRROWIN_CLI_PATH;
const char kKeyPhrase[] = "fault tolerant phrase";
constexpr std::size_t kGarbageLength = 10 * 1024 * 1024;

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(WriteWholeFile(path, bytes)) << path;
}

std::string Expected(int maxChars, int allowDigits)
{
    return AsciiPassword("", kKeyPhrase, "", maxChars, allowDigits);
}

// The note of a run whose values could not be saved.
std::string NotSaved()
{
    return "mirrowin-cli: Max Chars and the digits option could not be saved in " + CliProfilePath() +
           "; the next run uses what was remembered before\n";
}

void ExpectPassword(const std::vector<std::string>& args, const std::string& expected, const char* what,
                    const std::string& expectedError = "")
{
    const ChildResult r = RunChild(kCli, args, std::string(kKeyPhrase) + "\n");
    EXPECT_TRUE(r.exited && r.exitStatus == 0) << what << ": " << DescribeChild(r);
    EXPECT_EQ(r.out, expected + "\n") << what;
    EXPECT_EQ(r.err, expectedError) << what;
}

TEST(CliProfileFaults, AReadOnlyProfileIsLeftAsItWas)
{
    const std::string text = "; mine\n[Settings]\nMax Chars=12\nDigits=1\n\n[Other]\nKeep=me\n";
    WriteFile(CliProfilePath(), text);
    ASSERT_EQ(chmod(CliProfilePath().c_str(), 0444), 0);
    ExpectPassword({"--max-chars", "5", "--no-digits"}, Expected(5, 0), "read-only profile", NotSaved());
    ExpectPassword({}, Expected(12, 1), "the stored values, read again");
    EXPECT_EQ(FileText(CliProfilePath()), text);
}

TEST(CliProfileFaults, ADirectoryInPlaceOfTheProfileGivesTheDefaultsAndStays)
{
    std::filesystem::create_directories(CliProfilePath());
    ExpectPassword({}, Expected(8, 0), "directory in place of the profile");
    ExpectPassword({"--max-chars", "9", "--digits"}, Expected(9, 1), "directory in place of the profile", NotSaved());
    EXPECT_TRUE(std::filesystem::is_directory(CliProfilePath()));
    EXPECT_TRUE(std::filesystem::is_empty(CliProfilePath()));
}

TEST(CliProfileFaults, TenMegabytesOfGarbageAreKeptAndTheSettingsAdded)
{
    const std::string garbage = RandomBytes(4242, kGarbageLength);
    WriteFile(CliProfilePath(), garbage);

    ExpectPassword({"--max-chars", "11", "--digits"}, Expected(11, 1), "garbage profile");
    const std::string after = FileText(CliProfilePath());
    ASSERT_GE(after.size(), garbage.size());
    EXPECT_TRUE(after.compare(0, garbage.size(), garbage) == 0) << "the garbage did not stay as it was";
    std::string added = after.substr(garbage.size());
    std::erase_if(added, [](char c) { return c == '\r' || c == '\n'; });
    EXPECT_EQ(added, "[Settings]Max Chars=11Digits=1") << "after the garbage";

    ExpectPassword({}, Expected(11, 1), "the values added to the garbage, read again");
    EXPECT_TRUE(FileText(CliProfilePath()) == after) << "a run that changes no value rewrote the file";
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
                                                                         << DescribeChild(results[i]);
            EXPECT_EQ(results[i].out, Expected(100 + i, i % 2) + "\n") << "round " << round << ", run " << i;
        }
        const std::string text = FileText(CliProfilePath());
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
        const std::string before = FileText(CliProfilePath());
        const int maxChars = 10 + kill;
        TerminalProgram cli([&] {
            TerminalProgram::StandardInputFrom(std::string(kKeyPhrase) + "\n");
            TerminalProgram::Exec(kCli, {"--max-chars", std::to_string(maxChars)});
        });
        ASSERT_TRUE(cli.Started());
        const pid_t pid = cli.Id();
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
            EXPECT_TRUE(FileText(CliProfilePath()) == before) << "kill " << kill << ": the profile changed";
        }
        EXPECT_EQ(OthersBesideTheProfile(), std::vector<std::string>{}) << "kill " << kill;
    }
    EXPECT_GT(killedWhileWriting, 0) << "no run was killed while it wrote";

    ExpectPassword({"--max-chars", "5", "--digits"}, Expected(5, 1), "after the kills");
    ExpectPassword({}, Expected(5, 1), "the values saved after the kills");
    EXPECT_EQ(OthersBesideTheProfile(), std::vector<std::string>{});
}

} // namespace
