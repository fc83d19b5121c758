// DoModal on real windows: the owner rules, disabling and re-enabling the
// owner around a nested dialog, the result, placement, the keys and buttons
// that end a dialog, and a loop whose reads fail.

#include <cstdlib>
#include <string>

#include "framework/message_source.h"
#include "framework/tests/failing_reads.h"
#include "testing/win32/win_test.h"

namespace {

constexpr int IDC_FIELD = 1201;
constexpr int IDC_GO = 1202;

class PlainDialog : public CDialog {
public:
    explicit PlainDialog(DialogTemplate& t, CWnd* pParent = nullptr) { InitModalIndirect(t.Get(), pParent); }
    int m_nGo = 0;

protected:
    DECLARE_MESSAGE_MAP()
    void OnGo() { ++m_nGo; }
};
BEGIN_MESSAGE_MAP(PlainDialog, CDialog)
    ON_BN_CLICKED(IDC_GO, OnGo)
END_MESSAGE_MAP()

DialogTemplate SmallTemplate(const char* caption, short cx = 120, short cy = 60)
{
    DialogTemplate t(caption, cx, cy);
    t.Edit(IDC_FIELD, 5, 5, 60, 12)
        .Button(IDC_GO, "Go", 5, 40, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP)
        .Button(IDOK, "OK", 50, 40, 30, 14)
        .Button(IDCANCEL, "Cancel", 85, 40, 30, 14);
    return t;
}

// Remembers its window, which is gone once DoModal returns.
class WindowRecordingDialog : public PlainDialog {
public:
    using PlainDialog::PlainDialog;
    HWND m_hWndSeen = nullptr;

    BOOL OnInitDialog() override
    {
        m_hWndSeen = m_hWnd;
        return PlainDialog::OnInitDialog();
    }
};

RECT WindowRect(HWND hWnd)
{
    RECT r{};
    ::GetWindowRect(hWnd, &r);
    return r;
}

POINT Centre(const RECT& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

RECT WorkArea(HWND hWnd)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ::GetMonitorInfoA(::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

using Modal = WindowTest;

TEST_F(Modal, ANestedDialogDisablesItsOwnerWhileItRunsAndEnablesItAfter)
{
    DialogTemplate outerTemplate = SmallTemplate("Outer", 200, 120);
    DialogTemplate innerTemplate = SmallTemplate("Inner");
    PlainDialog outer(outerTemplate);
    App().m_pMainWnd = &outer;
    HWND innerWindow = nullptr;
    INT_PTR innerResult = 0;
    RunModal(outer, {[&] {
        ASSERT_TRUE(::IsWindowEnabled(outer.m_hWnd));
        PlainDialog inner(innerTemplate); // no parent: owned by the main window
        innerResult = RunModal(inner, {[&] {
            innerWindow = inner.m_hWnd;
            EXPECT_EQ(::GetWindow(inner.m_hWnd, GW_OWNER), outer.m_hWnd);
            EXPECT_FALSE(::IsWindowEnabled(outer.m_hWnd)) << "the owner is disabled while the nested dialog runs";
            EXPECT_TRUE(::IsWindowEnabled(inner.m_hWnd));
            inner.EndDialog(7);
        }});
        EXPECT_TRUE(::IsWindowEnabled(outer.m_hWnd)) << "and enabled again after";
        EXPECT_FALSE(::IsWindow(innerWindow)) << "the nested dialog's window is destroyed";
        EXPECT_EQ(inner.m_hWnd, nullptr);
        outer.EndDialog(IDCANCEL);
    }});
    EXPECT_EQ(innerResult, 7) << "DoModal returns the EndDialog value";
    EXPECT_EQ(App().m_pMainWnd, nullptr) << "destroying the main window clears the reference";
}

TEST_F(Modal, TheOwnerIsTheParentsTopLevelWindowElseTheMainWindowsActivePopupElseNone)
{
    DialogTemplate outerTemplate = SmallTemplate("Outer", 200, 120);
    DialogTemplate middleTemplate = SmallTemplate("Middle");
    DialogTemplate innerTemplate = SmallTemplate("Inner");
    PlainDialog outer(outerTemplate);
    HWND ownerWithoutMain = reinterpret_cast<HWND>(1);
    RunModal(outer, {[&] {
        // No main window and no parent: no owner.
        PlainDialog lone(innerTemplate);
        RunModal(lone, {[&] {
            ownerWithoutMain = ::GetWindow(lone.m_hWnd, GW_OWNER);
            lone.EndDialog(IDOK);
        }});

        // A child control as the parent: its dialog owns.
        PlainDialog byChild(innerTemplate, outer.GetDlgItem(IDC_FIELD));
        RunModal(byChild, {[&] {
            EXPECT_EQ(::GetWindow(byChild.m_hWnd, GW_OWNER), outer.m_hWnd);
            byChild.EndDialog(IDOK);
        }});

        // The main window's last active popup owns a dialog with no parent.
        App().m_pMainWnd = &outer;
        PlainDialog middle(middleTemplate);
        RunModal(middle, {[&] {
            PlainDialog inner(innerTemplate);
            RunModal(inner, {[&] {
                EXPECT_EQ(::GetWindow(inner.m_hWnd, GW_OWNER), middle.m_hWnd);
                EXPECT_FALSE(::IsWindowEnabled(middle.m_hWnd));
                inner.EndDialog(IDOK);
            }});
            EXPECT_TRUE(::IsWindowEnabled(middle.m_hWnd));
            middle.EndDialog(IDOK);
        }});
        outer.EndDialog(IDOK);
    }});
    EXPECT_EQ(ownerWithoutMain, nullptr);
}

TEST_F(Modal, ADialogThatCannotBeCreatedReturnsMinusOne)
{
    CDialog missing(4711); // no such template among the test program's resources
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_EQ(missing.m_hWnd, nullptr);

    DialogTemplate broken("Broken", 100, 50);
    broken.Add({0, "NoSuchWindowClass", "", 1, 0, 0, 5, 5, 20, 10});
    PlainDialog dlg(broken);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(Modal, EnterPressesTheDefaultButtonEscapeAndTheCloseBoxCancel)
{
    DialogTemplate t = SmallTemplate("Keys");
    struct Case {
        const char* what;
        std::function<void(PlainDialog&)> act;
        INT_PTR result;
    };
    const Case cases[] = {
        {"Escape", [](PlainDialog&) { PostKey(VK_ESCAPE); }, IDCANCEL},
        {"close box", [](PlainDialog& d) { d.PostMessage(WM_SYSCOMMAND, SC_CLOSE); }, IDCANCEL},
        {"Cancel button", [](PlainDialog& d) { ClickButton(d, IDCANCEL); }, IDCANCEL},
        {"OK button", [](PlainDialog& d) { ClickButton(d, IDOK); }, IDOK},
    };
    for (const Case& c : cases) {
        PlainDialog dlg(t);
        const INT_PTR result = RunModal(dlg, {[&] {
            ::SetFocus(::GetDlgItem(dlg.m_hWnd, IDC_FIELD));
            c.act(dlg);
        }});
        EXPECT_EQ(result, c.result) << c.what;
    }

    PlainDialog dlg(t);
    RunModal(dlg, {[&] {
                       ::SetFocus(::GetDlgItem(dlg.m_hWnd, IDC_FIELD));
                       PostKey(VK_RETURN);
                   },
                   [&] {
                       EXPECT_EQ(dlg.m_nGo, 1) << "Enter in a field sends the default button's command";
                       dlg.EndDialog(IDOK);
                   }});
}

TEST_F(Modal, ADialogAtTheOriginOpensCentredOverAVisibleOwnerElseOnTheWorkArea)
{
    enum class Owner { None, Visible, Hidden, Minimised };
    struct Case {
        const char* what;
        Owner owner;
        bool overOwner;
    };
    const Case cases[] = {
        {"no owner", Owner::None, false},
        {"visible owner", Owner::Visible, true},
        {"hidden owner", Owner::Hidden, false},
        {"minimised owner", Owner::Minimised, false},
    };
    DialogTemplate ownerTemplate = SmallTemplate("Owner", 200, 120);
    ownerTemplate.At(20, 20); // placed: not centred itself
    DialogTemplate innerTemplate = SmallTemplate("Inner");
    for (const Case& c : cases) {
        PlainDialog owner(ownerTemplate);
        RunModal(owner, {[&] {
            EXPECT_LT(WindowRect(owner.m_hWnd).left, 100) << "a template placed away from the origin stays there";
            if (c.owner == Owner::Hidden)
                owner.ShowWindow(SW_HIDE);
            if (c.owner == Owner::Minimised)
                owner.ShowWindow(SW_MINIMIZE);
            PlainDialog inner(innerTemplate, c.owner == Owner::None ? nullptr : &owner);
            RunModal(inner, {[&] {
                const POINT got = Centre(WindowRect(inner.m_hWnd));
                const POINT want = Centre(c.overOwner ? WindowRect(owner.m_hWnd) : WorkArea(inner.m_hWnd));
                EXPECT_LE(std::abs(got.x - want.x), 1) << c.what << ": centre x " << got.x << ", expected " << want.x;
                EXPECT_LE(std::abs(got.y - want.y), 1) << c.what << ": centre y " << got.y << ", expected " << want.y;
                inner.EndDialog(IDOK);
            }});
            owner.EndDialog(IDOK);
        }});
    }
}

TEST_F(Modal, ACentredDialogIsKeptInsideTheWorkArea)
{
    DialogTemplate ownerTemplate = SmallTemplate("Owner", 60, 40);
    DialogTemplate innerTemplate = SmallTemplate("Inner", 200, 120);
    PlainDialog owner(ownerTemplate);
    RunModal(owner, {[&] {
        const RECT area = WorkArea(owner.m_hWnd);
        const RECT ownerRect = WindowRect(owner.m_hWnd);
        // Against the bottom-right corner: centring over it would overflow.
        owner.SetWindowPos(nullptr, area.right - (ownerRect.right - ownerRect.left),
                           area.bottom - (ownerRect.bottom - ownerRect.top), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        PlainDialog inner(innerTemplate, &owner);
        RunModal(inner, {[&] {
            const RECT got = WindowRect(inner.m_hWnd);
            EXPECT_EQ(got.right, area.right);
            EXPECT_EQ(got.bottom, area.bottom);
            inner.EndDialog(IDOK);
        }});
        owner.EndDialog(IDOK);
    }});
}

TEST_F(Modal, ATemplateWithoutWsVisibleIsShownByTheModalLoop)
{
    DialogTemplate t = SmallTemplate("Hidden template");
    PlainDialog dlg(t);
    bool visible = false;
    // The driver's first step runs only once the window is visible.
    RunModal(dlg, {[&] {
        visible = ::IsWindowVisible(dlg.m_hWnd) != FALSE;
        dlg.EndDialog(IDOK);
    }});
    EXPECT_TRUE(visible);
}

TEST_F(Modal, AQueueThatCannotBeReadEndsTheDialogAsFailedAndCleansUp)
{
    constexpr int kSpun = 99;
    DialogTemplate outerTemplate = SmallTemplate("Owner", 200, 120);
    DialogTemplate innerTemplate = SmallTemplate("Unreadable queue");
    PlainDialog outer(outerTemplate);
    App().m_pMainWnd = &outer;
    const INT_PTR outerResult = RunModal(outer, {[&] {
        WindowRecordingDialog inner(innerTemplate);
        FailingReads reads(FailingReads::kEveryRead, [&] { inner.EndDialog(kSpun); });
        INT_PTR result = 0;
        {
            const ScopedMessageSource source([&](MSG* msg) { return reads(msg); });
            result = inner.DoModal();
        }
        EXPECT_FALSE(reads.Spun()) << "the loop went on reading a queue that failed every time";
        EXPECT_EQ(reads.Failures(), MessageReadRule::kFailuresThatEndALoop);
        EXPECT_EQ(result, -1) << "ended as a dialog that could not run";
        ASSERT_NE(inner.m_hWndSeen, nullptr) << "the dialog's window was never made";
        EXPECT_FALSE(::IsWindow(inner.m_hWndSeen)) << "the window is destroyed";
        EXPECT_EQ(inner.m_hWnd, nullptr);
        EXPECT_TRUE(::IsWindowEnabled(outer.m_hWnd)) << "the owner is enabled again";
        outer.EndDialog(IDOK);
    }});
    EXPECT_EQ(outerResult, IDOK) << "the owner's loop, reading its queue again, goes on";
}

TEST_F(Modal, FailedReadsShortOfARunAreSkippedAndTheDialogGoesOn)
{
    DialogTemplate t = SmallTemplate("Failing reads");
    PlainDialog dlg(t);
    FailingReads reads(MessageReadRule::kFailuresThatEndALoop - 1, [&] { dlg.EndDialog(IDABORT); });
    const ScopedMessageSource source([&](MSG* msg) { return reads(msg); });
    const INT_PTR result = RunModal(dlg, {[&] {
                                              ::SetFocus(::GetDlgItem(dlg.m_hWnd, IDC_FIELD));
                                              PostKey(VK_RETURN);
                                          },
                                          ModalStep::Until([&] { return dlg.m_nGo == 1; }),
                                          [&] { dlg.EndDialog(IDOK); }});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nGo, 1) << "Enter went through the loop to the default button";
    EXPECT_GT(reads.Failures(), MessageReadRule::kFailuresThatEndALoop)
        << "every message read starts the count of failures again";
}

} // namespace
