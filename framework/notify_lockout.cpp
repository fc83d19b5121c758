#include "framework/notify_lockout.h"

namespace {

HWND& LockedOutWindow()
{
    thread_local HWND window = nullptr;
    return window;
}

} // namespace

NotifyLockout::NotifyLockout(HWND hWnd) : m_hWndBefore(LockedOutWindow())
{
    LockedOutWindow() = hWnd;
}

NotifyLockout::~NotifyLockout()
{
    LockedOutWindow() = m_hWndBefore;
}

bool IsNotifyLockedOut(HWND hWnd)
{
    return hWnd != nullptr && LockedOutWindow() == hWnd;
}
