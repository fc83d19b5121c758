// Every way of closing the real program ends it without writing the
// profile; "Close" with letters in Max Chars says so and stays open. A copy
// under another name captions its boxes and names its profile after that
// name, and two copies run side by side.

#include <functional>

#include "app/resource.h"
#include "testing/e2e/remote_window.h"
#include "testing/e2e/running_program.h"
#include "testing/vectors/frozen_password.h"
#include "testing/win32/message_box_catcher.h"
#include "testing/win32/win_test.h"

namespace {

using Closing = WindowTest;

TEST_F(Closing, EscTheCloseBoxAltF4AndCloseEndTheProgramWithoutWritingTheProfile)
{
    struct Case {
        const char* how;
        std::function<void(RunningProgram&)> close;
    };
    const Case cases[] = {
        {"Esc", [](RunningProgram& p) { PostKey(RemoteFocus(p.Dialog()), VK_ESCAPE); }},
        {"the close box", [](RunningProgram& p) { ::PostMessageA(p.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Alt+F4", [](RunningProgram& p) { TypeKey(p.Dialog(), VK_F4, VK_MENU); }},
        {"\"Close\"", [](RunningProgram& p) { p.PostClick(IDOK); }},
    };
    RunningProgram program("closing");
    for (const Case& c : cases) {
        ASSERT_TRUE(program.Start()) << c.how;
        program.SetText(IDC_KEY_PHRASE, "changed");
        program.SetText(IDC_MAX_CHARS, "12");
        program.SetChecked(IDC_ALLOW_DIGITS, true);
        c.close(program);
        const std::optional<DWORD> exitCode = program.WaitForExit();
        ASSERT_TRUE(exitCode) << c.how << " did not end the program";
        EXPECT_EQ(*exitCode, 0u) << c.how;
        EXPECT_FALSE(program.ProfileExists()) << c.how << " wrote the profile";
    }
}

TEST_F(Closing, CloseWithLettersInMaxCharsSaysSoAndStaysOpen)
{
    RunningProgram program("close_refused");
    ASSERT_TRUE(program.Start());
    program.SetText(IDC_MAX_CHARS, "8x");
    program.PostClick(IDOK);
    const HWND box = WaitForMessageBoxOf(program.ProcessId());
    ASSERT_NE(box, nullptr) << "no message box";
    EXPECT_EQ(ReadMessageBox(box).text, "Please enter an integer.");
    AnswerMessageBox(box, IDOK);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); }));
    EXPECT_FALSE(program.WaitForExit(300)) << "the program stays open";
    EXPECT_EQ(RemoteFocus(program.Dialog()), program.Control(IDC_MAX_CHARS)) << "Max Chars has the focus";
    const LRESULT selection = SendRemote(program.Control(IDC_MAX_CHARS), EM_GETSEL);
    EXPECT_EQ(LOWORD(selection), 0) << "its text is selected";
    EXPECT_EQ(HIWORD(selection), 2) << "its text is selected";
    EXPECT_FALSE(program.ProfileExists());
}

TEST_F(Closing, CopiesUnderOtherNamesKeepTheirOwnCaptionsAndProfilesSideBySide)
{
    RunningProgram gen("Gen");
    RunningProgram other("my.gen");
    ASSERT_TRUE(gen.Start());
    ASSERT_TRUE(other.Start());
    EXPECT_TRUE(::IsWindowVisible(gen.Dialog()));
    EXPECT_TRUE(::IsWindowVisible(other.Dialog()));

    other.SetText(IDC_MAX_CHARS, "12");
    other.Click(IDC_CREATE_PASSWORD);
    EXPECT_EQ(other.Text(IDC_PASSWORD), FrozenPassword("", "", "", 16, 0).substr(0, 12)) << "the first 12 of the 16";
    EXPECT_EQ(other.Text(IDC_PASSWORD).size(), 12u);
    EXPECT_EQ(other.Setting("Max Chars"), "12") << "my.gen.exe keeps my.gen.INI";
    EXPECT_FALSE(gen.ProfileExists()) << "Gen.INI is untouched";

    gen.SetText(IDC_MAX_CHARS, "many");
    gen.PostClick(IDC_CREATE_PASSWORD);
    const HWND box = WaitForMessageBoxOf(gen.ProcessId());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ReadMessageBox(box).caption, "Gen");
    AnswerMessageBox(box, IDOK);
    // The file appears before the program has written its keys into it.
    EXPECT_TRUE(WaitUntil([&] { return gen.Setting("Digits") != "(none)"; }));
    EXPECT_EQ(gen.Setting("Max Chars"), "8");
    EXPECT_EQ(other.Setting("Max Chars"), "12");
    EXPECT_TRUE(other.IsRunning()) << "neither notices the other";
}

} // namespace
