// Faults of the profile under the real program: a read-only profile, a
// directory in its place, ten megabytes of garbage, and a profile that
// vanishes between the read when the dialog opens and the write of a press.
// The dialog must keep working and show no message. On Windows the program
// reads and writes the profile only through the system's own profile
// functions, so what it leaves behind is judged against those functions:
// the test applies the same reads and writes to a copy of each fault and
// requires both to end the same; a difference is the program's doing.

#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include "app/resource.h"
#include "stress/common/seeded_random.h"
#include "stress/e2e/press.h"
#include "stress/faults/path_state.h"
#include "testing/e2e/remote_window.h"
#include "testing/e2e/running_program.h"
#include "testing/files/whole_file.h"
#include "testing/vectors/ascii_password.h"
#include "testing/win32/win_test.h"

namespace {

const char kUserProfile[] =
    "; notes of the user\r\n[Settings]\r\nMax Chars=12\r\nDigits=1\r\n\r\n[Other]\r\nKeep=me\r\n";
constexpr std::size_t kGarbageLength = 10 * 1024 * 1024;
constexpr std::uint64_t kGarbageSeed = 4242;

struct Fault {
    const char* name;
    // Puts the fault at a profile path.
    std::function<bool(const std::string&)> make;
    // Whether the profile goes away after the read of the dialog's opening.
    bool vanishes = false;
};

const char kOther[] = "example.com";
const char kKey[] = "correct horse battery staple";
const char kLogin[] = "alice";

// Max Chars as the dialog shows what the system reads.
std::string ShownMaxChars(const std::string& path)
{
    return std::to_string(static_cast<int>(::GetPrivateProfileIntA("Settings", "Max Chars", 8, path.c_str())));
}

// The check box as it shows what the system reads (0, 1 and 2 as they are,
// anything else clear).
bool ShownChecked(const std::string& path)
{
    return static_cast<int>(::GetPrivateProfileIntA("Settings", "Digits", 0, path.c_str())) == BST_CHECKED;
}

class ProfileFaults : public WindowTest {
protected:
    void TearDown() override
    {
        for (const std::string& path : m_cleanUp)
            RemovePath(path);
        WindowTest::TearDown();
    }

    void Check(const Fault& fault);

    std::vector<std::string> m_cleanUp;
};

void ProfileFaults::Check(const Fault& fault)
{
    RunningProgram program(std::string("fault_") + fault.name);
    const std::string& profile = program.ProfilePath();
    const std::string reference = profile.substr(0, profile.size() - 4) + "_system.INI";
    m_cleanUp = {profile, reference};
    ASSERT_TRUE(fault.make(profile)) << fault.name;
    ASSERT_TRUE(fault.make(reference)) << fault.name;
    const PathState before = StateOf(profile);

    // The system's reads, in the order the dialog makes them when it opens.
    const std::string maxChars = ShownMaxChars(reference);
    const bool checked = ShownChecked(reference);
    ASSERT_TRUE(program.Start()) << fault.name << ": the dialog did not open";
    EXPECT_EQ(program.Text(IDC_MAX_CHARS), maxChars) << fault.name;
    EXPECT_EQ(program.IsChecked(IDC_ALLOW_DIGITS), checked) << fault.name;
    if (fault.vanishes) {
        RemovePath(profile);
        RemovePath(reference);
    }

    program.SetText(IDC_OTHER_INFO, kOther);
    program.SetText(IDC_KEY_PHRASE, kKey);
    program.SetText(IDC_LOGIN, kLogin);
    const struct {
        const char* maxChars;
        int value;
        bool digits;
    } presses[] = {{"5", 5, true}, {"14", 14, false}};
    for (const auto& press : presses) {
        program.SetText(IDC_MAX_CHARS, press.maxChars);
        program.SetChecked(IDC_ALLOW_DIGITS, press.digits);
        const PressOutcome outcome = PressCreatePassword(program);
        ASSERT_TRUE(outcome.done) << fault.name << ": the press did not finish";
        EXPECT_TRUE(outcome.boxes.empty()) << fault.name << ": the press showed \"" << outcome.boxes[0] << "\"";
        EXPECT_EQ(outcome.password, AsciiPassword(kOther, kKey, kLogin, press.value, press.digits ? 1 : 0))
            << fault.name;
        ::WritePrivateProfileStringA("Settings", "Max Chars", press.maxChars, reference.c_str());
        ::WritePrivateProfileStringA("Settings", "Digits", press.digits ? "1" : "0", reference.c_str());
    }
    EXPECT_NE(SendRemote(program.Dialog(), WM_NULL), -1) << fault.name << ": the dialog does not answer";
    EXPECT_TRUE(program.IsRunning()) << fault.name;

    const PathState after = StateOf(profile);
    const PathState expected = StateOf(reference);
    EXPECT_TRUE(after == expected) << fault.name << ": the program left " << Describe(after)
                                   << ", the system's own functions " << Describe(expected);
    std::cout << fault.name << ": " << Describe(before) << " before, " << Describe(after) << " after"
              << (after.kind == PathState::Kind::File && before.kind == PathState::Kind::File &&
                          after.bytes == before.bytes
                      ? " (unchanged)"
                      : "")
              << "\n";
}

TEST_F(ProfileFaults, AReadOnlyProfileKeepsItsValuesAndTheDialogWorksOn)
{
    Check({"read_only", [](const std::string& path) {
               return WriteWholeFile(path, kUserProfile) && ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
           }});
}

TEST_F(ProfileFaults, ADirectoryInPlaceOfTheProfileGivesTheDefaults)
{
    Check({"directory", [](const std::string& path) { return ::CreateDirectoryA(path.c_str(), nullptr) != FALSE; }});
}

TEST_F(ProfileFaults, TenMegabytesOfGarbage)
{
    static const std::string garbage = RandomBytes(kGarbageSeed, kGarbageLength);
    Check({"garbage", [](const std::string& path) { return WriteWholeFile(path, garbage); }});
}

TEST_F(ProfileFaults, AProfileThatVanishesBetweenReadAndWrite)
{
    Check({"vanishing", [](const std::string& path) { return WriteWholeFile(path, kUserProfile); }, true});
}

} // namespace
