// The harness's own guarantees: a dialog that does not end is ended (and the
// test fails) within its limit, even with a message box over it, geometry
// reads back in the units a template states, the tree's files have names in
// ASCII wherever the tree lies, the session's locale is its own, and a test
// program ends only once its threads have started.

#include <gtest/gtest-spi.h>

#include "testing/win32/thread_starts.h"
#include "testing/win32/win_test.h"
#include "testing/win32/wine_path.h"

namespace {

TEST(WinePaths, TheSourceTreeIsADriveOfItsOwnAndTheRestIsOnZ)
{
    EXPECT_EQ(WinePath(MIRROWIN_SOURCE_DIR), "M:\\");
    EXPECT_EQ(WinePath(MIRROWIN_SOURCE_DIR "/cmake/test-locales.txt"), "M:\\cmake\\test-locales.txt");
    EXPECT_EQ(WinePath("/proc/self"), "Z:\\proc\\self");
}

TEST(WinePaths, ANameTheCodePageCannotWriteIsNoName)
{
    // U+0F00, a Tibetan syllable: no ANSI code page holds it.
    EXPECT_EQ(WinePath("/proc/\xE0\xBC\x80"), "");
}

// The session sets its own locale: a test that asks for no other code page
// runs in 1252, whatever locale the session was started from.
TEST(WineSession, ATestOfNoTestLocaleRunsInCodePage1252)
{
    EXPECT_EQ(::GetACP(), 1252u);
}

DWORD WINAPI WaitForTheEvent(LPVOID event)
{
    return ::WaitForSingleObject(static_cast<HANDLE>(event), 5000);
}

// What the test programs wait for on the way out: a thread made suspended
// has not started (it runs nothing until it is resumed); resumed, and still
// running, it has.
TEST(ThreadStarts, AThreadHasStartedOnlyOnceItRuns)
{
    const HANDLE release = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(release, nullptr);
    const HANDLE thread = ::CreateThread(nullptr, 0, &WaitForTheEvent, release, CREATE_SUSPENDED, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_FALSE(WaitForThreadsToStart(200));
    ::ResumeThread(thread);
    EXPECT_TRUE(WaitForThreadsToStart(5000));
    ::SetEvent(release);
    EXPECT_EQ(::WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
    ::CloseHandle(thread);
    ::CloseHandle(release);
}

using Harness = WindowTest;

TEST_F(Harness, ADialogThatNeverEndsFailsItsTestWithinTheLimit)
{
    DialogTemplate t("Stuck", 100, 50);
    CDialog dlg;
    dlg.InitModalIndirect(t.Get());
    INT_PTR result = 0;
    const DWORD start = ::GetTickCount();
    EXPECT_NONFATAL_FAILURE(result = RunModal(dlg, {[] {}}, 300), "still running");
    EXPECT_EQ(result, kEndedByDriver);
    EXPECT_LT(::GetTickCount() - start, 2000u);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(Harness, AMessageBoxLeftOpenIsClosedWithItsDialog)
{
    DialogTemplate t("Stuck behind a box", 100, 50);
    CDialog dlg;
    dlg.InitModalIndirect(t.Get());
    INT_PTR result = 0;
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(result = RunModal(dlg, {[&] { answer = AfxMessageBox("nobody answers"); }}, 300),
                            "still running");
    EXPECT_EQ(result, kEndedByDriver);
    EXPECT_EQ(answer, IDCANCEL);
}

TEST_F(Harness, ControlGeometryReadsBackInTheTemplatesDialogUnits)
{
    struct Placed {
        int id;
        DialogUnitRect rect;
    };
    const Placed placed[] = {
        {101, {7, 1, 192, 45}},
        {102, {14, 12, 179, 9}},
        {103, {55, 130, 138, 17}},
        {104, {81, 154, 12, 12}},
        {105, {149, 201, 50, 14}},
        {106, {6, 186, 193, 10}},
    };
    DialogTemplate t("Geometry", 209, 218);
    for (const Placed& p : placed) {
        t.Static(p.id, "", static_cast<short>(p.rect.x), static_cast<short>(p.rect.y), static_cast<short>(p.rect.cx),
                 static_cast<short>(p.rect.cy));
    }
    CDialog dlg;
    dlg.InitModalIndirect(t.Get());
    RunModal(dlg, {[&] {
        const SIZE base = DialogBaseUnits(dlg.m_hWnd);
        EXPECT_EQ(base.cx, 6) << "8-point MS Sans Serif: 6 pixels per 4 units across";
        EXPECT_EQ(base.cy, 13) << "and 13 per 8 down";
        for (const Placed& p : placed) {
            const DialogUnitRect got = ControlDialogUnits(dlg.m_hWnd, p.id);
            EXPECT_EQ(got.x, p.rect.x) << "control " << p.id;
            EXPECT_EQ(got.y, p.rect.y) << "control " << p.id;
            EXPECT_EQ(got.cx, p.rect.cx) << "control " << p.id;
            EXPECT_EQ(got.cy, p.rect.cy) << "control " << p.id;
        }
        dlg.EndDialog(IDOK);
    }});
}

} // namespace
