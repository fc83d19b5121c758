// Max Chars and Allow Digits between runs of the real program: nothing is
// written until the first press, every press writes both, the next start
// shows them.

#include "app/resource.h"
#include "testing/e2e/remote_window.h"
#include "testing/e2e/running_program.h"
#include "testing/vectors/frozen_password.h"
#include "testing/win32/win_test.h"

namespace {

using ProgramSettings = WindowTest;

void CloseWithEscape(RunningProgram& program)
{
    PostKey(RemoteFocus(program.Dialog()), VK_ESCAPE);
    const std::optional<DWORD> exitCode = program.WaitForExit();
    ASSERT_TRUE(exitCode) << "Esc did not end the program";
    EXPECT_EQ(*exitCode, 0u);
}

TEST_F(ProgramSettings, AFirstRunShowsTheDefaultsAndWritesNothingUntilTheFirstPress)
{
    RunningProgram program("first_run");
    // Arguments change nothing.
    ASSERT_TRUE(program.Start("/reset --max-chars 12 extra"));
    EXPECT_EQ(program.Text(IDC_MAX_CHARS), "8");
    EXPECT_FALSE(program.IsChecked(IDC_ALLOW_DIGITS));
    EXPECT_FALSE(program.ProfileExists()) << "opening writes no profile";

    program.Click(IDC_CREATE_PASSWORD);
    EXPECT_EQ(program.Text(IDC_PASSWORD), FrozenPassword("", "", "", 8, 0)) << "empty fields give a full password";
    EXPECT_TRUE(program.ProfileExists());
    EXPECT_EQ(program.Setting("Max Chars"), "8");
    EXPECT_EQ(program.Setting("Digits"), "0");
    CloseWithEscape(program);
}

TEST_F(ProgramSettings, WhatAPressWritesTheNextStartShows)
{
    struct Case {
        const char* typed;
        bool checked;
        const char* storedMaxChars;
        const char* storedDigits;
        const char* shown;
    };
    const Case cases[] = {
        {"12", true, "12", "1", "12"},
        {"40", false, "40", "0", "40"},
        {" 16 ", true, "16", "1", "16"},
        {"-3", false, "-3", "0", "-3"},
    };
    RunningProgram program("round_trip");
    for (const Case& c : cases) {
        ASSERT_TRUE(program.Start());
        program.SetText(IDC_MAX_CHARS, c.typed);
        program.SetChecked(IDC_ALLOW_DIGITS, c.checked);
        program.Click(IDC_CREATE_PASSWORD);
        EXPECT_EQ(program.Setting("Max Chars"), c.storedMaxChars) << "typed \"" << c.typed << "\"";
        EXPECT_EQ(program.Setting("Digits"), c.storedDigits) << "typed \"" << c.typed << "\"";
        CloseWithEscape(program);

        ASSERT_TRUE(program.Start());
        EXPECT_EQ(program.Text(IDC_MAX_CHARS), c.shown) << "typed \"" << c.typed << "\"";
        EXPECT_EQ(program.IsChecked(IDC_ALLOW_DIGITS), c.checked) << "typed \"" << c.typed << "\"";
        CloseWithEscape(program);
    }
}

TEST_F(ProgramSettings, ADigitsValueOtherThanZeroOneOrTwoShowsClearAndThePressWritesZero)
{
    RunningProgram program("digits_five");
    ::WritePrivateProfileStringA("Settings", "Max Chars", "9", program.ProfilePath().c_str());
    ::WritePrivateProfileStringA("Settings", "Digits", "5", program.ProfilePath().c_str());
    ASSERT_TRUE(program.Start());
    EXPECT_EQ(program.Text(IDC_MAX_CHARS), "9");
    EXPECT_FALSE(program.IsChecked(IDC_ALLOW_DIGITS));
    program.SetText(IDC_OTHER_INFO, "example.com");
    program.SetText(IDC_KEY_PHRASE, "correct horse battery staple");
    program.SetText(IDC_LOGIN, "alice");
    program.Click(IDC_CREATE_PASSWORD);
    EXPECT_EQ(program.Text(IDC_PASSWORD), FrozenPassword("example.com", "correct horse battery staple", "alice", 9, 0))
        << "digits stay off";
    EXPECT_EQ(program.Setting("Digits"), "0");
    CloseWithEscape(program);
}

} // namespace
