// AfxMessageBox: modal to the active dialog, captioned with the application
// name, and the exclamation icon for a plain OK box.

#include <vector>

#include "testing/win32/win_test.h"

namespace {

using MessageBoxes = WindowTest;

TEST_F(MessageBoxes, ABoxIsModalToTheActiveDialogAndCaptionedWithTheApplicationName)
{
    DialogTemplate outerTemplate("Main", 150, 80);
    DialogTemplate innerTemplate("Nested", 100, 50);
    CDialog outer;
    outer.InitModalIndirect(outerTemplate.Get());
    CDialog inner;
    inner.InitModalIndirect(innerTemplate.Get());
    App().m_pMainWnd = &outer;
    MessageBoxCatcher boxes;
    RunModal(outer, {[&] {
        AfxMessageBox("from the main dialog");
        RunModal(inner, {[&] {
            AfxMessageBox("from the nested dialog");
            inner.EndDialog(IDOK);
        }});
        outer.EndDialog(IDOK);
    }});
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "framework_window_tests");
    EXPECT_EQ(boxes.Boxes()[0].text, "from the main dialog");
    EXPECT_EQ(boxes.Boxes()[1].text, "from the nested dialog");
    EXPECT_FALSE(boxes.Boxes()[0].ownerEnabled) << "the box is modal to its owner";
    EXPECT_FALSE(boxes.Boxes()[1].ownerEnabled);
    EXPECT_NE(boxes.Boxes()[0].owner, boxes.Boxes()[1].owner) << "the nested dialog is the active one";
}

TEST_F(MessageBoxes, ThePlainOkBoxGetsTheExclamationIconOthersKeepTheirs)
{
    struct Case {
        UINT type;
        UINT icon;
        std::vector<int> buttons;
    };
    const Case cases[] = {
        {MB_OK, MB_ICONEXCLAMATION, {IDOK}},
        {MB_OK | MB_ICONINFORMATION, MB_ICONINFORMATION, {IDOK}},
        {MB_OK | MB_ICONSTOP, MB_ICONSTOP, {IDOK}},
        {MB_OKCANCEL, 0, {IDOK, IDCANCEL}},
        {MB_YESNO, 0, {IDYES, IDNO}},
        {MB_YESNO | MB_ICONQUESTION, MB_ICONQUESTION, {IDYES, IDNO}},
    };
    CDialog dlg;
    DialogTemplate t("Owner", 100, 50);
    dlg.InitModalIndirect(t.Get());
    MessageBoxCatcher boxes(IDNO);
    std::vector<int> answers;
    RunModal(dlg, {[&] {
        for (const Case& c : cases)
            answers.push_back(AfxMessageBox("?", c.type));
        dlg.EndDialog(IDOK);
    }});
    ASSERT_EQ(boxes.Boxes().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(boxes.Boxes()[i].icon, cases[i].icon) << "type " << cases[i].type;
        EXPECT_EQ(boxes.Boxes()[i].buttons, cases[i].buttons) << "type " << cases[i].type;
    }
    EXPECT_EQ(answers[4], IDNO) << "the answer is the button pressed";
}

} // namespace
