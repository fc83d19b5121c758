#include "testing/win32/window_test.h"

#include <string>
#include <vector>

#include "testing/win32/thread_windows.h"
#include "testing/win32/watchdog.h"

namespace {

std::string Describe(HWND hWnd)
{
    char className[64] = {};
    char caption[128] = {};
    ::GetClassNameA(hWnd, className, sizeof className);
    ::GetWindowTextA(hWnd, caption, sizeof caption);
    return std::string(className) + " \"" + caption + "\"";
}

} // namespace

void WindowTest::SetUp()
{
    m_app = &EnsureTestApp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    ArmWatchdog(std::string(info->test_suite_name()) + "." + info->name(), kTestDeadlineMs);
}

void WindowTest::TearDown()
{
    m_app->m_pMainWnd = nullptr;
    // Tooltips and other helper popups the system made stay hidden; a
    // visible window left behind is a dialog the test did not close.
    for (HWND hWnd : ThreadTopLevelWindows()) {
        if (::IsWindowVisible(hWnd)) {
            ADD_FAILURE() << "window left open: " << Describe(hWnd);
            ::DestroyWindow(hWnd);
        }
    }
    // Nothing a test queued (a quit request included) may reach the next one.
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message != WM_QUIT)
            ::DispatchMessageA(&msg);
    }
    DisarmWatchdog();
}
