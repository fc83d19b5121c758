// How long window objects live: a temporary view from FromHandle stays
// valid, until the loop goes idle, whatever is done through it or to
// permanent objects of the same window; and our subclassing is a link in the
// window's chain, so a procedure someone put above ours keeps working when
// our object lets go.

#include "framework/tests/deletion_watch.h"
#include "framework/tests/guarded_allocation.h"
#include "testing/win32/win_test.h"

#include <commctrl.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int IDC_FIRST = 1501;
constexpr int IDC_SECOND = 1502;

using WindowLifetimes = WindowTest;

DialogTemplate TwoFields()
{
    DialogTemplate t("Lifetimes", 200, 80);
    t.Edit(IDC_FIRST, 10, 10, 120, 12).Edit(IDC_SECOND, 10, 30, 120, 12);
    return t;
}

class FieldsDialog : public CDialog {
public:
    explicit FieldsDialog(DialogTemplate& t) { InitModalIndirect(t.Get()); }
    HWND Field(int id) const { return ::GetDlgItem(m_hWnd, id); }
};

TEST_F(WindowLifetimes, DestroyingAWindowThroughItsViewKeepsTheViewUntilTheLoopIsIdle)
{
    DialogTemplate t = TwoFields();
    FieldsDialog dlg(t);
    DeletionWatch deletions;
    CWnd* view = nullptr;
    RunModal(dlg, {[&] {
                       const HWND field = dlg.Field(IDC_FIRST);
                       view = dlg.GetDlgItem(IDC_FIRST);
                       ASSERT_NE(view, nullptr);
                       ASSERT_EQ(CWnd::FromHandlePermanent(field), nullptr) << "the field has no object of its own";
                       EXPECT_TRUE(view->DestroyWindow());
                       EXPECT_FALSE(::IsWindow(field));
                       EXPECT_FALSE(deletions.Deleted(view)) << "the view was deleted while its caller held it";
                       EXPECT_EQ(view->m_hWnd, nullptr);
                   },
                   [&] {
                       EXPECT_TRUE(deletions.Deleted(view)) << "views are deleted once the loop is idle";
                       EXPECT_FALSE(deletions.Overflowed());
                       dlg.EndDialog(IDOK);
                   }});
}

TEST_F(WindowLifetimes, DetachingThroughAViewLetsGoOfTheHandleOnly)
{
    DialogTemplate t = TwoFields();
    FieldsDialog dlg(t);
    DeletionWatch deletions;
    RunModal(dlg, {[&] {
        const HWND field = dlg.Field(IDC_FIRST);
        CWnd* view = dlg.GetDlgItem(IDC_FIRST);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Detach(), field);
        EXPECT_FALSE(deletions.Deleted(view)) << "the view was deleted while its caller held it";
        EXPECT_EQ(view->m_hWnd, nullptr);
        EXPECT_TRUE(::IsWindow(field));
        const CWnd* again = dlg.GetDlgItem(IDC_FIRST);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->m_hWnd, field) << "the next view names the window, not the one that let go";
        EXPECT_FALSE(deletions.Overflowed());
        dlg.EndDialog(IDOK);
    }});
}

// A view handed out before a permanent object takes the window stays valid,
// naming the window, when that object lets go in either way.
TEST_F(WindowLifetimes, AViewOutlivesAPermanentObjectOfTheSameWindow)
{
    struct Way {
        const char* name;
        int field;
        void (*letGo)(CWnd& permanent);
    };
    const Way ways[] = {
        {"detached", IDC_FIRST, [](CWnd& permanent) { permanent.Detach(); }},
        {"window destroyed", IDC_SECOND, [](CWnd& permanent) { permanent.DestroyWindow(); }},
    };
    DialogTemplate t = TwoFields();
    FieldsDialog dlg(t);
    DeletionWatch deletions;
    RunModal(dlg, {[&] {
        for (const Way& way : ways) {
            SCOPED_TRACE(way.name);
            const HWND field = dlg.Field(way.field);
            CWnd* view = CWnd::FromHandle(field);
            {
                CEdit permanent;
                ASSERT_TRUE(permanent.SubclassWindow(field));
                EXPECT_EQ(CWnd::FromHandle(field), &permanent);
                way.letGo(permanent);
            }
            EXPECT_FALSE(deletions.Deleted(view)) << "the earlier view was deleted with the permanent object's entry";
            EXPECT_EQ(view->m_hWnd, field);
            if (::IsWindow(field)) {
                EXPECT_EQ(CWnd::FromHandle(field), view);
            }
        }
        EXPECT_FALSE(deletions.Overflowed());
        dlg.EndDialog(IDOK);
    }});
}

HWND PlainChild(CWnd& parent)
{
    return ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd, nullptr,
                             ::GetModuleHandleA(nullptr), nullptr);
}

// A view that let go of its window names none, but it stays a view: binding
// it to a window would make it that window's object until the loop deletes
// it, and the window's messages would then go to freed memory.
TEST_F(WindowLifetimes, AViewThatLetGoOfItsWindowNeverBecomesAnObjectOfAnother)
{
    struct LetGo {
        const char* name;
        void (*letGo)(CWnd& view);
    };
    const LetGo letGos[] = {
        {"detached", [](CWnd& view) { view.Detach(); }},
        {"window destroyed", [](CWnd& view) { view.DestroyWindow(); }},
    };
    struct Bind {
        const char* name;
        BOOL (*bind)(CWnd& view, HWND target, CWnd& parent);
    };
    const Bind binds[] = {
        {"Attach", [](CWnd& view, HWND target, CWnd&) { return view.Attach(target); }},
        {"SubclassWindow", [](CWnd& view, HWND target, CWnd&) { return view.SubclassWindow(target); }},
        {"CreateEx",
         [](CWnd& view, HWND, CWnd& parent) {
             return view.CreateEx(0, "STATIC", "", WS_CHILD, RECT{0, 0, 10, 10}, &parent, 0);
         }},
    };
    struct Case {
        std::string name;
        CWnd* view;
        HWND target;
        HWND bound;
    };
    std::vector<Case> cases;
    DialogTemplate t = TwoFields();
    FieldsDialog dlg(t);
    DeletionWatch deletions;
    RunModal(dlg, {[&] {
                       for (const LetGo& letGo : letGos) {
                           for (const Bind& bind : binds) {
                               const std::string name = std::string(letGo.name) + ", then " + bind.name;
                               SCOPED_TRACE(name);
                               CWnd* view = CWnd::FromHandle(PlainChild(dlg));
                               const HWND target = PlainChild(dlg);
                               letGo.letGo(*view);
                               ASSERT_EQ(view->m_hWnd, nullptr);
                               EXPECT_FALSE(bind.bind(*view, target, dlg));
                               EXPECT_EQ(view->m_hWnd, nullptr);
                               EXPECT_EQ(CWnd::FromHandlePermanent(target), nullptr);
                               cases.push_back({name, view, target, view->m_hWnd});
                           }
                       }
                   },
                   [&] {
                       for (const Case& c : cases) {
                           SCOPED_TRACE(c.name);
                           EXPECT_TRUE(deletions.Deleted(c.view));
                           EXPECT_EQ(CWnd::FromHandlePermanent(c.target), nullptr)
                               << "a deleted view is still the window's object";
                           if (c.bound != nullptr) {
                               EXPECT_NE(CWnd::FromHandlePermanent(c.bound), c.view)
                                   << "a deleted view is still the object of the window it created";
                           }
                       }
                       EXPECT_FALSE(deletions.Overflowed());
                       dlg.EndDialog(IDOK);
                   }});
}

// Deletes itself once its window is gone, as a window with no owner of its
// own does; on pages that fault when touched after that.
class SelfDeletingWindow : public CWnd, public GuardedAllocation {
public:
    explicit SelfDeletingWindow(bool& deleted) : m_deleted(deleted) {}
    ~SelfDeletingWindow() override { m_deleted = true; }

protected:
    void PostNcDestroy() override { delete this; }

private:
    bool& m_deleted;
};

// Outside any loop: a fault inside a step of the modal driver (a timer
// procedure) would be swallowed by the system.
TEST_F(WindowLifetimes, DestroyingAWindowTouchesNothingOfAnObjectThatDeletedItselfWithIt)
{
    struct Bind {
        const char* name;
        bool (*bind)(CWnd& window);
    };
    const Bind binds[] = {
        {"created",
         [](CWnd& window) {
             return window.CreateEx(0, "STATIC", "", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0) != FALSE;
         }},
        {"subclassed",
         [](CWnd& window) {
             return window.SubclassWindow(::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                                            ::GetModuleHandleA(nullptr), nullptr))
                 != FALSE;
         }},
    };
    for (const Bind& bind : binds) {
        SCOPED_TRACE(bind.name);
        bool deleted = false;
        auto* window = new SelfDeletingWindow(deleted);
        ASSERT_TRUE(bind.bind(*window));
        const HWND hWnd = window->m_hWnd;
        // A touch of the deleted object faults inside this call.
        EXPECT_TRUE(window->DestroyWindow());
        EXPECT_TRUE(deleted);
        EXPECT_FALSE(::IsWindow(hWnd));
        EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    }
}

constexpr UINT kRunStep = WM_APP + 1;

// Runs its steps, each on a message of its own that the step before posts.
class StepWindow : public CWnd {
public:
    std::vector<std::function<void()>> m_steps;

protected:
    DECLARE_MESSAGE_MAP()
    LRESULT OnRunStep(WPARAM step, LPARAM)
    {
        m_steps.at(step)();
        if (step + 1 < m_steps.size())
            PostMessage(kRunStep, step + 1);
        return 0;
    }
};
BEGIN_MESSAGE_MAP(StepWindow, CWnd)
    ON_MESSAGE(kRunStep, OnRunStep)
END_MESSAGE_MAP()

// The application's loop deletes views between messages, as a dialog's does;
// a dialog's loop that a handler runs deletes none, since that handler may
// still hold one.
TEST_F(WindowLifetimes, UnderTheApplicationsLoopViewsGoBetweenMessagesAndStayWhileAHandlerRuns)
{
    DeletionWatch deletions;
    StepWindow window;
    ASSERT_TRUE(window.CreateEx(0, "STATIC", "steps", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    const HWND other =
        ::CreateWindowExA(0, "STATIC", "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    DialogTemplate t = TwoFields();
    FieldsDialog dlg(t);
    CWnd* first = nullptr;
    CWnd* second = nullptr;
    window.m_steps = {
        [&] { first = CWnd::FromHandle(other); },
        [&] {
            EXPECT_TRUE(deletions.Deleted(first)) << "the application's loop keeps views";
            second = CWnd::FromHandle(other);
            RunModal(dlg, {[&] { dlg.EndDialog(IDOK); }});
            EXPECT_FALSE(deletions.Deleted(second)) << "a dialog's loop deleted the view of the handler that runs it";
        },
        [&] {
            EXPECT_TRUE(deletions.Deleted(second));
            ::PostQuitMessage(7);
        },
    };
    window.PostMessage(kRunStep, 0);
    EXPECT_EQ(App().Run(), 7);
    EXPECT_FALSE(deletions.Overflowed());
    ::DestroyWindow(other);
}

// The desktop window belongs to another process, whose window procedure no
// program may replace.
TEST_F(WindowLifetimes, SubclassingFailsWhenTheWindowsProcedureCannotBeReplaced)
{
    const HWND desktop = ::GetDesktopWindow();
    CWnd window;
    EXPECT_FALSE(window.SubclassWindow(desktop));
    EXPECT_EQ(window.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(desktop), nullptr);
}

// Counts the characters it sees and gives each to the edit control.
class CharCountingEdit : public CEdit {
public:
    int m_nChars = 0;

protected:
    DECLARE_MESSAGE_MAP()
    LRESULT OnChar(WPARAM, LPARAM)
    {
        ++m_nChars;
        return Default();
    }
};
BEGIN_MESSAGE_MAP(CharCountingEdit, CEdit)
    ON_MESSAGE(WM_CHAR, OnChar)
END_MESSAGE_MAP()

// Someone else's subclass of the control, put in after ours: it counts the
// messages it sees and passes each one on.
int g_nLaterSeen = 0;

WNDPROC g_laterNext = nullptr;
LRESULT CALLBACK LaterWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ++g_nLaterSeen;
    return ::CallWindowProcA(g_laterNext, hWnd, message, wParam, lParam);
}

LRESULT CALLBACK LaterSubclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    ++g_nLaterSeen;
    return ::DefSubclassProc(hWnd, message, wParam, lParam);
}

struct LaterSubclass {
    const char* name;
    bool (*put)(HWND hWnd);
    bool (*remove)(HWND hWnd);
};

const LaterSubclass kLaterSubclasses[] = {
    {"by SetWindowLongPtr",
     [](HWND hWnd) {
         g_laterNext = reinterpret_cast<WNDPROC>(
             ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LaterWindowProc)));
         return g_laterNext != nullptr;
     },
     [](HWND hWnd) {
         return ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_laterNext)) != 0;
     }},
    {"by SetWindowSubclass", [](HWND hWnd) { return ::SetWindowSubclass(hWnd, &LaterSubclassProc, 1, 0) != FALSE; },
     [](HWND hWnd) { return ::RemoveWindowSubclass(hWnd, &LaterSubclassProc, 1) != FALSE; }},
};

// The edit control's own procedure answers: DefWindowProc knows no limit.
LRESULT LimitAfterSetting(HWND field, int limit)
{
    ::SendMessageA(field, EM_SETLIMITTEXT, static_cast<WPARAM>(limit), 0);
    return ::SendMessageA(field, EM_GETLIMITTEXT, 0, 0);
}

TEST_F(WindowLifetimes, ASubclassPutInAfterOursKeepsWorkingWhenWeLetGo)
{
    DialogTemplate t = TwoFields();
    FieldsDialog dlg(t);
    RunModal(dlg, {[&] {
        const int fields[] = {IDC_FIRST, IDC_SECOND};
        for (std::size_t i = 0; i < std::size(kLaterSubclasses); ++i) {
            const LaterSubclass& later = kLaterSubclasses[i];
            SCOPED_TRACE(later.name);
            const HWND field = dlg.Field(fields[i]);
            const LONG_PTR ownProcedure = ::GetWindowLongPtrA(field, GWLP_WNDPROC);
            CharCountingEdit ours;
            ASSERT_TRUE(ours.SubclassWindow(field));
            ASSERT_TRUE(later.put(field));
            ::SendMessageA(field, WM_CHAR, 'a', 1);
            EXPECT_EQ(ours.m_nChars, 1);

            EXPECT_EQ(ours.Detach(), field);
            g_nLaterSeen = 0;
            EXPECT_EQ(LimitAfterSetting(field, 7), 7) << "the control's own procedure is still in the chain";
            EXPECT_GE(g_nLaterSeen, 2) << "the later subclass still sees the messages";
            ::SendMessageA(field, WM_CHAR, 'b', 1);
            EXPECT_EQ(ours.m_nChars, 1) << "no message reaches an object that let go";

            // Taken again, the object gets the messages below the later
            // subclass, once each.
            ASSERT_TRUE(ours.SubclassWindow(field));
            ::SendMessageA(field, WM_CHAR, 'c', 1);
            EXPECT_EQ(ours.m_nChars, 2);
            EXPECT_EQ(::GetWindowTextLengthA(field), 3) << "abc typed into the control";
            EXPECT_EQ(ours.Detach(), field);

            ASSERT_TRUE(later.remove(field));
            EXPECT_EQ(LimitAfterSetting(field, 9), 9) << "the chain still ends in the control's procedure";

            // Once ours is on top again, letting go gives the control its own
            // procedure back.
            ASSERT_TRUE(ours.SubclassWindow(field));
            EXPECT_EQ(ours.Detach(), field);
            EXPECT_EQ(::GetWindowLongPtrA(field, GWLP_WNDPROC), ownProcedure);
            EXPECT_EQ(LimitAfterSetting(field, 11), 11);
        }
        dlg.EndDialog(IDOK);
    }});
}

} // namespace
