// Faults of mirrowin-cli's own profile: a read-only profile, a directory in
// its place and ten megabytes of garbage. The password is printed all the
// same with exit status 0 and nothing on standard error; nothing the file
// held is lost.
#include "stress/common/ascii_password.h"
#include "stress/common/seeded_random.h"
#include "testing/files/whole_file.h"
#include "testing/posix/private_config_home.h"
#include "testing/posix/run_child.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

void ExpectPassword(const std::vector<std::string>& args, const std::string& expected, const char* what)
{
    const ChildResult r = RunChild(kCli, args, std::string(kKeyPhrase) + "\n");
    EXPECT_TRUE(r.exited && r.exitStatus == 0) << what << ": " << DescribeChild(r);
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
    EXPECT_EQ(FileText(CliProfilePath()), text);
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
    const std::string after = FileText(CliProfilePath());
    ASSERT_GE(after.size(), garbage.size());
    EXPECT_TRUE(after.compare(0, garbage.size(), garbage) == 0) << "the garbage did not stay as it was";
    std::string added = after.substr(garbage.size());
    std::erase_if(added, [](char c) { return c == '\r' || c == '\n'; });
    EXPECT_EQ(added, "[Settings]Max Chars=11Digits=1") << "after the garbage";

    ExpectPassword({}, Expected(11, 1), "the values added to the garbage, read again");
    EXPECT_TRUE(FileText(CliProfilePath()) == after) << "a run that changes no value rewrote the file";
}

} // namespace
