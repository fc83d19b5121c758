// F1 help: a dialog turns WM_HELP into ID_HELP for the main window; the
// default help handler asks the help viewer (a stand-in here) for the topic
// of the dialog the user is in, or says "Failed to launch help.".

#include <string>

#include "testing/stand_ins/fake_help_viewer.h"
#include "testing/win32/win_test.h"

namespace {

constexpr int IDC_FIELD = 1301;

DialogTemplate FieldTemplate(const char* caption)
{
    DialogTemplate t(caption, 150, 60);
    t.Edit(IDC_FIELD, 5, 5, 80, 12).Button(IDOK, "OK", 90, 40, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP);
    return t;
}

// A dialog with a help id, as a dialog from a resource template has.
class HelpDialog : public CDialog {
public:
    HelpDialog(DialogTemplate& t, UINT helpId)
    {
        InitModalIndirect(t.Get());
        m_nIDHelp = helpId;
    }
};

// A main window that counts the help commands reaching it.
class HelpCountingDialog : public HelpDialog {
public:
    using HelpDialog::HelpDialog;
    int m_nHelpCommands = 0;

protected:
    DECLARE_MESSAGE_MAP()
    void OnHelpCommand() { ++m_nHelpCommands; }
};
BEGIN_MESSAGE_MAP(HelpCountingDialog, HelpDialog)
    ON_COMMAND(ID_HELP, OnHelpCommand)
END_MESSAGE_MAP()

void SendHelpRequest(HWND control)
{
    HELPINFO info{};
    info.cbSize = sizeof info;
    info.iContextType = HELPINFO_WINDOW;
    info.iCtrlId = ::GetDlgCtrlID(control);
    info.hItemHandle = control;
    ::SendMessageA(control, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

// Holds one key down in this thread's keyboard state while it lives.
class HeldKey {
public:
    explicit HeldKey(int virtualKey) : m_key(virtualKey)
    {
        if (m_key == 0)
            return;
        BYTE state[256];
        ::GetKeyboardState(state);
        state[m_key] = 0x80;
        ::SetKeyboardState(state);
    }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;
    ~HeldKey()
    {
        if (m_key == 0)
            return;
        BYTE state[256];
        ::GetKeyboardState(state);
        state[m_key] = 0;
        ::SetKeyboardState(state);
    }

private:
    int m_key;
};

using Help = WindowTest;

TEST_F(Help, TheTopicIsTheDialogsTheUserIsInFoundFromTheCaptureThenTheFocus)
{
    struct Case {
        const char* what;
        UINT nestedHelpId;
        bool captureInMain;
        DWORD topic;
    };
    const Case cases[] = {
        {"focus in the nested dialog: its topic", 100, false, 0x20064},
        {"a nested dialog without a template id: its owner's topic", 0, false, 0x20066},
        {"the capture is looked at before the focus", 100, true, 0x20066},
    };
    DialogTemplate mainTemplate = FieldTemplate("Main");
    DialogTemplate nestedTemplate = FieldTemplate("Nested");
    HelpDialog main(mainTemplate, 102);
    App().m_pMainWnd = &main;
    FakeHelpViewer viewer;
    HWND mainWindow = nullptr;
    RunModal(main, {[&] {
        mainWindow = main.m_hWnd;
        ::SetFocus(::GetDlgItem(main.m_hWnd, IDC_FIELD));
        App().OnHelp();
        for (const Case& c : cases) {
            HelpDialog nested(nestedTemplate, c.nestedHelpId);
            RunModal(nested, {[&] {
                ::SetFocus(::GetDlgItem(nested.m_hWnd, IDC_FIELD));
                if (c.captureInMain)
                    ::SetCapture(::GetDlgItem(main.m_hWnd, IDC_FIELD));
                App().OnHelp();
                ::ReleaseCapture();
                nested.EndDialog(IDOK);
            }});
        }
        main.EndDialog(IDOK);
    }});

    const std::string helpFile = TestProgramDirectory() + "framework_help_tests.HLP";
    ASSERT_EQ(viewer.Requests().size(), 1 + std::size(cases));
    EXPECT_EQ(viewer.Requests()[0].topic, 0x20066u) << "focus in the main dialog: its topic";
    for (std::size_t i = 0; i < viewer.Requests().size(); ++i) {
        const HelpRequest& request = viewer.Requests()[i];
        if (i > 0) {
            EXPECT_EQ(request.topic, cases[i - 1].topic) << cases[i - 1].what;
        }
        EXPECT_EQ(request.command, static_cast<UINT>(HELP_CONTEXT));
        EXPECT_EQ(request.helpFile, helpFile) << "the program's path with .HLP in place of its extension";
        EXPECT_EQ(request.owner, mainWindow) << "owned by the main window";
    }
}

TEST_F(Help, WithNoDialogToAskTheHelpFilesContentsAreShown)
{
    FakeHelpViewer viewer;
    ::SetFocus(nullptr);
    App().OnHelp();
    ASSERT_EQ(viewer.Requests().size(), 1u);
    EXPECT_EQ(viewer.Requests()[0].command, static_cast<UINT>(HELP_FINDER));
    EXPECT_EQ(viewer.Requests()[0].topic, 0u);
}

TEST_F(Help, AHelpRequestInAnyDialogReachesTheMainWindowAsIdHelpUnlessAModifierIsDown)
{
    struct Case {
        const char* what;
        int heldKey;
        int commands;
    };
    const Case cases[] = {
        {"F1 alone", 0, 1},
        {"Shift+F1", VK_SHIFT, 0},
        {"Ctrl+F1", VK_CONTROL, 0},
        {"Alt+F1", VK_MENU, 0},
    };
    DialogTemplate mainTemplate = FieldTemplate("Main");
    DialogTemplate nestedTemplate = FieldTemplate("Nested");
    for (const Case& c : cases) {
        HelpCountingDialog main(mainTemplate, 102);
        App().m_pMainWnd = &main;
        int fromMain = -1;
        RunModal(main, {[&] {
            {
                const HeldKey held(c.heldKey);
                SendHelpRequest(::GetDlgItem(main.m_hWnd, IDC_FIELD));
            }
            fromMain = main.m_nHelpCommands;
            HelpDialog nested(nestedTemplate, 100);
            RunModal(nested, {[&] {
                const HeldKey held(c.heldKey);
                SendHelpRequest(::GetDlgItem(nested.m_hWnd, IDC_FIELD));
                nested.EndDialog(IDOK);
            }});
            main.EndDialog(IDOK);
        }});
        EXPECT_EQ(fromMain, c.commands) << c.what << " in the main dialog";
        EXPECT_EQ(main.m_nHelpCommands - fromMain, c.commands) << c.what << " in a nested dialog";
    }
}

TEST_F(Help, ARealF1KeyPressInAFieldAsksForHelp)
{
    DialogTemplate mainTemplate = FieldTemplate("Main");
    HelpCountingDialog main(mainTemplate, 102);
    App().m_pMainWnd = &main;
    RunModal(main, {[&] {
                        ::SetForegroundWindow(main.m_hWnd);
                        ::SetFocus(::GetDlgItem(main.m_hWnd, IDC_FIELD));
                        ::keybd_event(VK_F1, 0x3B, 0, 0);
                        ::keybd_event(VK_F1, 0x3B, KEYEVENTF_KEYUP, 0);
                    },
                    ModalStep::Until([&] { return main.m_nHelpCommands > 0; }),
                    [&] { main.EndDialog(IDOK); }});
    EXPECT_EQ(main.m_nHelpCommands, 1);
}

TEST_F(Help, AViewerThatCannotBeStartedIsReportedAndTheDialogStays)
{
    const UnstartableHelpViewer unstartable(TestProgramDirectory());
    DialogTemplate mainTemplate = FieldTemplate("Main");
    HelpDialog main(mainTemplate, 102);
    App().m_pMainWnd = &main;
    MessageBoxCatcher boxes;
    bool openAfter = false;
    RunModal(main, {[&] {
        App().OnHelp();
        openAfter = ::IsWindowVisible(main.m_hWnd) != FALSE;
        main.EndDialog(IDOK);
    }});
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Failed to launch help.");
    EXPECT_EQ(boxes.Boxes()[0].caption, "framework_help_tests");
    EXPECT_EQ(boxes.Boxes()[0].icon, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_TRUE(openAfter);
}

} // namespace
