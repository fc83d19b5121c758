#include "testing/win32/thread_windows.h"

namespace {

BOOL CALLBACK Collect(HWND hWnd, LPARAM param)
{
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(hWnd);
    return TRUE;
}

} // namespace

std::vector<HWND> ThreadTopLevelWindows()
{
    std::vector<HWND> windows;
    ::EnumThreadWindows(::GetCurrentThreadId(), &Collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

void PumpMessages(DWORD ms)
{
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_ALLINPUT);
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}
