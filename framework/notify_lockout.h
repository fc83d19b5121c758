#pragma once

#include <windows.h>

// While UpdateData runs for a window, the notifications its controls send it
// (such as EN_CHANGE when a field's text is loaded) are ignored.
class NotifyLockout {
public:
    explicit NotifyLockout(HWND hWnd);
    NotifyLockout(const NotifyLockout&) = delete;
    NotifyLockout& operator=(const NotifyLockout&) = delete;
    ~NotifyLockout();

private:
    HWND m_hWndBefore;
};

bool IsNotifyLockedOut(HWND hWnd);
