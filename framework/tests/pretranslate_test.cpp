// The modal loop's PreTranslateMessage pass: a queued message goes to its
// window's object, then to the objects of its parents and owners up to the
// main window, and one that returns TRUE consumes it before IsDialogMessage.

#include <string>
#include <vector>

#include "testing/win32/win_test.h"

namespace {

constexpr int IDC_EDIT = 1301;
constexpr int IDC_GO = 1302;
constexpr UINT WM_PROBE = WM_APP + 7;

using Trail = std::vector<std::string>;

class TrailEdit : public CEdit {
public:
    Trail* m_pTrail = nullptr;
    bool m_bConsumeReturn = false;
    bool m_bConsumeChars = false;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_PROBE)
            m_pTrail->push_back("edit");
        if (m_bConsumeReturn && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
            return TRUE;
        if (m_bConsumeChars && pMsg->message == WM_CHAR)
            return TRUE;
        return CEdit::PreTranslateMessage(pMsg);
    }
};

class TrailDialog : public CDialog {
public:
    TrailDialog(DialogTemplate& t, std::string name, Trail& trail, CWnd* pParent = nullptr)
        : m_name(std::move(name)), m_trail(trail)
    {
        InitModalIndirect(t.Get(), pParent);
        m_edit.m_pTrail = &trail;
    }

    TrailEdit m_edit;
    int m_nGo = 0;
    int m_nProbesHandled = 0;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_PROBE)
            m_trail.push_back(m_name);
        return CDialog::PreTranslateMessage(pMsg);
    }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_EDIT, m_edit); }

protected:
    DECLARE_MESSAGE_MAP()
    void OnGo() { ++m_nGo; }

private:
    std::string m_name;
    Trail& m_trail;
};
BEGIN_MESSAGE_MAP(TrailDialog, CDialog)
    ON_BN_CLICKED(IDC_GO, OnGo)
END_MESSAGE_MAP()

DialogTemplate TrailTemplate(const char* caption)
{
    DialogTemplate t(caption, 150, 60);
    t.Edit(IDC_EDIT, 5, 5, 100, 12).Button(IDC_GO, "Go", 5, 40, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP);
    return t;
}

using PreTranslate = WindowTest;

TEST_F(PreTranslate, AQueuedMessageVisitsItsWindowThenParentsAndOwnersUpToTheMainWindow)
{
    struct Case {
        const char* mainWindow;
        Trail expected;
    };
    const Case cases[] = {
        {"outer", {"edit", "inner", "outer"}},
        {"inner", {"edit", "inner"}},
    };
    for (const Case& c : cases) {
        Trail trail;
        DialogTemplate outerTemplate = TrailTemplate("Outer");
        DialogTemplate innerTemplate = TrailTemplate("Inner");
        TrailDialog outer(outerTemplate, "outer", trail);
        TrailDialog inner(innerTemplate, "inner", trail, &outer);
        RunModal(outer, {[&] {
            App().m_pMainWnd = std::string(c.mainWindow) == "outer" ? &outer : &inner;
            RunModal(inner, {[&] { inner.m_edit.PostMessage(WM_PROBE); }, [&] { inner.EndDialog(IDOK); }});
            App().m_pMainWnd = nullptr;
            outer.EndDialog(IDOK);
        }});
        EXPECT_EQ(trail, c.expected) << "main window: " << c.mainWindow;
    }
}

TEST_F(PreTranslate, AConsumedMessageReachesNeitherTheDialogManagerNorTheWindow)
{
    struct Case {
        bool consume;
        int goPresses;
        const char* text;
    };
    const Case cases[] = {{false, 1, "ab"}, {true, 0, ""}};
    for (const Case& c : cases) {
        Trail trail;
        DialogTemplate t = TrailTemplate("Keys");
        TrailDialog dlg(t, "dialog", trail);
        dlg.m_edit.m_bConsumeReturn = c.consume;
        dlg.m_edit.m_bConsumeChars = c.consume;
        RunModal(dlg, {[&] {
                           dlg.m_edit.SetFocus();
                           PostKey(VK_RETURN);
                           dlg.m_edit.PostMessage(WM_CHAR, 'a', 1);
                           dlg.m_edit.PostMessage(WM_CHAR, 'b', 1);
                       },
                       [&] {
                           EXPECT_EQ(dlg.m_nGo, c.goPresses) << (c.consume ? "consumed" : "passed on");
                           EXPECT_EQ(ReadWindowText(dlg.m_edit.m_hWnd).str(), c.text);
                           dlg.EndDialog(IDOK);
                       }});
    }
}

} // namespace
