// The data exchange on real controls: the int field and its failure path,
// combo-box loading, check values, whole texts, binding, and the lockout of
// notifications while it runs.

#include <string>
#include <vector>

#include "testing/win32/win_test.h"

namespace {

constexpr int IDC_NAME = 1001;
constexpr int IDC_NUMBER = 1002;
constexpr int IDC_CHOICE = 1003;
constexpr int IDC_FLAG = 1004;
constexpr int IDC_AFTER = 1005;

DialogTemplate ExchangeTemplate()
{
    DialogTemplate t("Exchange", 200, 120);
    t.Edit(IDC_NAME, 5, 5, 150, 12)
        .Edit(IDC_NUMBER, 5, 20, 60, 12)
        .Combo(IDC_CHOICE, 5, 35, 150, 80)
        .Check(IDC_FLAG, "Flag", 5, 52, 60, 10, BS_AUTO3STATE | WS_TABSTOP)
        .Edit(IDC_AFTER, 5, 65, 150, 12)
        .Button(IDOK, "OK", 90, 100, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP)
        .Button(IDCANCEL, "Cancel", 145, 100, 50, 14);
    return t;
}

class ExchangeDialog : public CDialog {
public:
    explicit ExchangeDialog(DialogTemplate& t) { InitModalIndirect(t.Get()); }

    CString m_strName;
    int m_nNumber = 0;
    CString m_strChoice;
    int m_nFlag = 0;
    CString m_strAfter;
    int m_nNameChanges = 0;

    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_NAME, m_strName);
        DDX_Text(pDX, IDC_NUMBER, m_nNumber);
        DDX_CBString(pDX, IDC_CHOICE, m_strChoice);
        DDX_Check(pDX, IDC_FLAG, m_nFlag);
        DDX_Text(pDX, IDC_AFTER, m_strAfter);
    }

    std::string Text(int id) const { return ReadWindowText(::GetDlgItem(m_hWnd, id)).str(); }
    void SetText(int id, const std::string& text) { ::SetDlgItemTextA(m_hWnd, id, text.c_str()); }
    int Check(int id) const { return static_cast<int>(::SendDlgItemMessageA(m_hWnd, id, BM_GETCHECK, 0, 0)); }
    void SetCheck(int id, int state) { ::SendDlgItemMessageA(m_hWnd, id, BM_SETCHECK, state, 0); }

protected:
    DECLARE_MESSAGE_MAP()
    void OnNameChange() { ++m_nNameChanges; }
};

BEGIN_MESSAGE_MAP(ExchangeDialog, CDialog)
    ON_EN_CHANGE(IDC_NAME, OnNameChange)
END_MESSAGE_MAP()

using Exchange = WindowTest;

TEST_F(Exchange, NotAnIntegerTellsTheUserFocusesTheFieldKeepsTheMemberAndSkipsLaterFields)
{
    DialogTemplate t = ExchangeTemplate();
    ExchangeDialog dlg(t);
    dlg.m_nNumber = 5;
    MessageBoxCatcher boxes;
    BOOL saved = TRUE;
    int focusAfter = 0;
    int selStart = -1, selEnd = -1;
    RunModal(dlg, {[&] {
        dlg.SetText(IDC_NAME, "Alice");
        dlg.SetText(IDC_NUMBER, "12abc");
        dlg.SetText(IDC_CHOICE, "later");
        dlg.SetCheck(IDC_FLAG, BST_CHECKED);
        dlg.SetText(IDC_AFTER, "later too");
        ::SetFocus(::GetDlgItem(dlg.m_hWnd, IDC_NAME));
        saved = dlg.UpdateData(TRUE);
        focusAfter = ::GetDlgCtrlID(::GetFocus());
        ::SendDlgItemMessageA(dlg.m_hWnd, IDC_NUMBER, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart),
                              reinterpret_cast<LPARAM>(&selEnd));
        dlg.EndDialog(IDCANCEL);
    }});

    EXPECT_FALSE(saved);
    EXPECT_EQ(dlg.m_strName, "Alice") << "fields before the failing one are read";
    EXPECT_EQ(dlg.m_nNumber, 5) << "the member keeps its value";
    EXPECT_TRUE(dlg.m_strChoice.IsEmpty()) << "fields after the failing one are skipped";
    EXPECT_EQ(dlg.m_nFlag, 0);
    EXPECT_TRUE(dlg.m_strAfter.IsEmpty());

    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const MessageBoxContent& box = boxes.Boxes()[0];
    EXPECT_EQ(box.text, "Please enter an integer.");
    EXPECT_EQ(box.caption, "framework_window_tests");
    EXPECT_EQ(box.icon, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(box.buttons, std::vector<int>{IDOK});

    EXPECT_EQ(focusAfter, IDC_NUMBER) << "the failing field has the focus";
    EXPECT_EQ(selStart, 0);
    EXPECT_EQ(selEnd, 5) << "and its whole text is selected";
}

TEST_F(Exchange, IntegerFieldsReadByTheDialogRule)
{
    struct Case {
        std::string text;
        bool accepted;
        int value;
    };
    const Case cases[] = {
        {"-5", true, -5},
        {"  12  ", true, 12},
        {"+3", true, 3},
        {"08", true, 8},
        {"2147483647", true, 2147483647},
        {"99999999999", false, 0},
        {"", false, 0},
        {"1 2", false, 0},
        {std::string(40, '1'), false, 0},
    };
    DialogTemplate t = ExchangeTemplate();
    ExchangeDialog dlg(t);
    MessageBoxCatcher boxes;
    std::vector<ModalStep> steps;
    for (const Case& c : cases) {
        steps.emplace_back([&dlg, &boxes, c] {
            dlg.m_nNumber = 77;
            dlg.SetText(IDC_NUMBER, c.text);
            const std::size_t boxesBefore = boxes.Boxes().size();
            const BOOL saved = dlg.UpdateData(TRUE);
            EXPECT_EQ(saved != FALSE, c.accepted) << "text \"" << c.text << "\"";
            EXPECT_EQ(dlg.m_nNumber, c.accepted ? c.value : 77) << "text \"" << c.text << "\"";
            EXPECT_EQ(boxes.Boxes().size() - boxesBefore, c.accepted ? 0u : 1u) << "text \"" << c.text << "\"";
        });
    }
    steps.emplace_back([&] { dlg.EndDialog(IDCANCEL); });
    RunModal(dlg, std::move(steps));
}

TEST_F(Exchange, LoadingWritesIntegersAsDecimalTextAndTextsWhole)
{
    DialogTemplate t = ExchangeTemplate();
    ExchangeDialog dlg(t);
    const std::string longName(3000, 'n');
    dlg.m_nNumber = -42;
    dlg.m_strName = CString(std::string_view(longName));
    RunModal(dlg, {[&] {
        EXPECT_EQ(dlg.Text(IDC_NUMBER), "-42") << "OnInitDialog loads the members";
        EXPECT_EQ(dlg.Text(IDC_NAME), longName);
        dlg.SetText(IDC_NUMBER, "08");
        const std::string longer = longName + "!";
        dlg.SetText(IDC_NAME, longer);
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.m_strName.str(), longer) << "a text longer than any fixed buffer is read whole";
        ASSERT_TRUE(dlg.UpdateData(FALSE));
        EXPECT_EQ(dlg.Text(IDC_NUMBER), "8");
        dlg.EndDialog(IDOK);
    }});
}

TEST_F(Exchange, LoadingAComboSelectsTheFirstItemBeginningWithTheTextInAnyCase)
{
    struct Case {
        const char* value;
        int selected;
        const char* shown;
    };
    const Case cases[] = {
        {"BAN", 1, "banana"},
        {"banana s", 3, "Banana split"},
        {"cherry", 2, "Cherry"},
        {"kiwi", CB_ERR, "kiwi"},
        {"anana", CB_ERR, "anana"},
    };
    DialogTemplate t = ExchangeTemplate();
    ExchangeDialog dlg(t);
    std::vector<ModalStep> steps;
    steps.emplace_back([&] {
        for (const char* item : {"Apple", "banana", "Cherry", "Banana split"})
            ::SendDlgItemMessageA(dlg.m_hWnd, IDC_CHOICE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    });
    for (const Case& c : cases) {
        steps.emplace_back([&dlg, c] {
            ::SendDlgItemMessageA(dlg.m_hWnd, IDC_CHOICE, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
            dlg.m_strChoice = c.value;
            ASSERT_TRUE(dlg.UpdateData(FALSE));
            EXPECT_EQ(::SendDlgItemMessageA(dlg.m_hWnd, IDC_CHOICE, CB_GETCURSEL, 0, 0), c.selected) << c.value;
            EXPECT_EQ(dlg.Text(IDC_CHOICE), c.shown) << c.value;
            ASSERT_TRUE(dlg.UpdateData(TRUE));
            EXPECT_EQ(dlg.m_strChoice, c.shown) << "saving reads the combo's text back";
        });
    }
    steps.emplace_back([&] { dlg.EndDialog(IDOK); });
    RunModal(dlg, std::move(steps));
}

TEST_F(Exchange, CheckStatesZeroOneTwoLoadAsTheyAreAndOthersClearTheBoxAndTheMember)
{
    struct Case {
        int member;
        int shown;
        int memberAfter;
    };
    const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 0, 0}, {-1, 0, 0}, {100, 0, 0}};
    DialogTemplate t = ExchangeTemplate();
    ExchangeDialog dlg(t);
    std::vector<ModalStep> steps;
    for (const Case& c : cases) {
        steps.emplace_back([&dlg, c] {
            dlg.SetCheck(IDC_FLAG, BST_CHECKED);
            dlg.m_nFlag = c.member;
            ASSERT_TRUE(dlg.UpdateData(FALSE));
            EXPECT_EQ(dlg.Check(IDC_FLAG), c.shown) << "member " << c.member;
            EXPECT_EQ(dlg.m_nFlag, c.memberAfter) << "member " << c.member;
        });
    }
    for (int state : {BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE}) {
        steps.emplace_back([&dlg, state] {
            dlg.m_nFlag = 55;
            dlg.SetCheck(IDC_FLAG, state);
            ASSERT_TRUE(dlg.UpdateData(TRUE));
            EXPECT_EQ(dlg.m_nFlag, state) << "saving reads the check state";
        });
    }
    steps.emplace_back([&] { dlg.EndDialog(IDOK); });
    RunModal(dlg, std::move(steps));
}

TEST_F(Exchange, ControlNotificationsAreIgnoredWhileTheExchangeRuns)
{
    DialogTemplate t = ExchangeTemplate();
    ExchangeDialog dlg(t);
    RunModal(dlg, {[&] {
        const int before = dlg.m_nNameChanges;
        dlg.m_strName = "loaded";
        ASSERT_TRUE(dlg.UpdateData(FALSE));
        EXPECT_EQ(dlg.m_nNameChanges, before) << "EN_CHANGE from loading the field";
        dlg.SetText(IDC_NAME, "typed");
        EXPECT_EQ(dlg.m_nNameChanges, before + 1) << "EN_CHANGE outside the exchange";
        dlg.EndDialog(IDOK);
    }});
}

// A control wrapper that counts its set-up and the characters it sees.
class CountingEdit : public CEdit {
public:
    int m_nPreSubclass = 0;
    int m_nChars = 0;
    HWND m_hWndAtPreSubclass = nullptr;
    bool m_bRoutedAtPreSubclass = true;

    void PreSubclassWindow() override
    {
        ++m_nPreSubclass;
        m_hWndAtPreSubclass = m_hWnd;
        m_bRoutedAtPreSubclass =
            reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC)) == &FrameworkWindowProc;
    }

protected:
    DECLARE_MESSAGE_MAP()
    LRESULT OnChar(WPARAM, LPARAM)
    {
        ++m_nChars;
        return Default();
    }
};

BEGIN_MESSAGE_MAP(CountingEdit, CEdit)
    ON_MESSAGE(WM_CHAR, OnChar)
END_MESSAGE_MAP()

class BindingDialog : public ExchangeDialog {
public:
    using ExchangeDialog::ExchangeDialog;
    CountingEdit m_editName;
    CWnd m_missing;

    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_NAME, m_editName);
        ExchangeDialog::DoDataExchange(pDX);
        if (m_bBindMissing)
            DDX_Control(pDX, 4242, m_missing);
    }
    bool m_bBindMissing = false;
};

TEST_F(Exchange, DdxControlBindsOnceAttachingBeforeSetUpAndRoutingAfter)
{
    DialogTemplate t = ExchangeTemplate();
    BindingDialog dlg(t);
    RunModal(dlg, {[&] {
        const HWND name = ::GetDlgItem(dlg.m_hWnd, IDC_NAME);
        EXPECT_EQ(dlg.m_editName.m_hWnd, name);
        EXPECT_EQ(dlg.m_editName.m_hWndAtPreSubclass, name) << "attached before PreSubclassWindow";
        EXPECT_FALSE(dlg.m_editName.m_bRoutedAtPreSubclass) << "messages routed only after PreSubclassWindow";
        EXPECT_EQ(CWnd::FromHandlePermanent(name), &dlg.m_editName);
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        ASSERT_TRUE(dlg.UpdateData(FALSE));
        EXPECT_EQ(dlg.m_editName.m_nPreSubclass, 1) << "later exchanges do not bind again";
        ::SendMessageA(name, WM_CHAR, 'a', 1);
        EXPECT_EQ(dlg.m_editName.m_nChars, 1);
        EXPECT_EQ(dlg.Text(IDC_NAME), "a") << "Default() gave the character to the edit control";

        dlg.m_bBindMissing = true;
        EXPECT_FALSE(dlg.UpdateData(TRUE)) << "binding a control that does not exist fails the exchange";
        dlg.EndDialog(IDOK);
    }});
    EXPECT_EQ(dlg.m_editName.m_hWnd, nullptr) << "the wrapper lets go when its window is destroyed";
}

TEST_F(Exchange, OkEndsTheDialogOnlyWhenTheExchangeSucceeds)
{
    DialogTemplate t = ExchangeTemplate();
    ExchangeDialog dlg(t);
    MessageBoxCatcher boxes;
    const INT_PTR result = RunModal(dlg, {[&] {
                                              dlg.SetText(IDC_NUMBER, "many");
                                              ClickButton(dlg, IDOK);
                                          },
                                          [&] {
                                              EXPECT_EQ(boxes.Boxes().size(), 1u);
                                              EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd)) << "the dialog stays open";
                                              dlg.SetText(IDC_NUMBER, "16");
                                              ClickButton(dlg, IDOK);
                                          }});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nNumber, 16);
}

} // namespace
