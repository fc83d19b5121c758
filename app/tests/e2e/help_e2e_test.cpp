// F1 in the real program: the help viewer (a stand-in window of its class in
// this process) is asked for the topic of the dialog the key was pressed in,
// in the help file beside the program; a viewer that cannot start is
// reported.

#include "app/resource.h"
#include "testing/e2e/remote_window.h"
#include "testing/e2e/running_program.h"
#include "testing/stand_ins/fake_help_viewer.h"
#include "testing/win32/win_test.h"

namespace {

using ProgramHelp = WindowTest;

std::string HelpFileOf(const RunningProgram& program)
{
    return program.Directory() + program.Title() + ".HLP";
}

TEST_F(ProgramHelp, F1AsksForTheTopicOfTheDialogItWasPressedIn)
{
    FakeHelpViewer viewer;
    RunningProgram program("help_topics");
    ASSERT_TRUE(program.Start());

    TypeKey(program.Dialog(), VK_F1);
    ASSERT_TRUE(viewer.WaitForRequests(1, 5000)) << "F1 in the main dialog asked for no help";

    ::PostMessageA(program.Dialog(), WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    const HWND about = program.WaitForDialog("About mirrowin");
    ASSERT_NE(about, nullptr);
    TypeKey(about, VK_F1);
    ASSERT_TRUE(viewer.WaitForRequests(2, 5000)) << "F1 in the About box asked for no help";

    const DWORD topics[] = {0x20000 + 102, 0x20000 + 100};
    for (std::size_t i = 0; i < 2; ++i) {
        const HelpRequest& request = viewer.Requests()[i];
        EXPECT_EQ(request.topic, topics[i]) << "request " << i;
        EXPECT_EQ(request.command, static_cast<UINT>(HELP_CONTEXT));
        EXPECT_EQ(request.helpFile, HelpFileOf(program)) << "the program's path with .HLP for its extension";
        EXPECT_EQ(request.owner, program.Dialog()) << "owned by the main dialog";
    }

    // With a modifier held F1 asks for nothing.
    const UINT modifiers[] = {VK_SHIFT, VK_CONTROL};
    for (UINT modifier : modifiers)
        TypeKey(about, VK_F1, modifier);
    EXPECT_FALSE(viewer.WaitForRequests(3, 500)) << "Shift+F1 or Ctrl+F1 asked for help";
    EXPECT_TRUE(::IsWindowVisible(about));
}

TEST_F(ProgramHelp, AHelpViewerThatCannotStartIsReportedAndTheDialogStaysOpen)
{
    RunningProgram program("help_unstartable");
    const UnstartableHelpViewer unstartable(program.Directory());
    ASSERT_TRUE(program.Start());

    TypeKey(program.Dialog(), VK_F1);
    const HWND box = WaitForMessageBoxOf(program.ProcessId());
    ASSERT_NE(box, nullptr) << "no message box";
    const MessageBoxContent content = ReadMessageBox(box);
    AnswerMessageBox(box, IDOK);
    EXPECT_EQ(content.text, "Failed to launch help.");
    EXPECT_EQ(content.caption, "help_unstartable");
    EXPECT_EQ(content.owner, program.Dialog());
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); }));
    EXPECT_TRUE(program.IsRunning());
    EXPECT_TRUE(::IsWindowVisible(program.Dialog()));
}

} // namespace
