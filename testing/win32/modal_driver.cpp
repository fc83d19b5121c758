#include "testing/win32/modal_driver.h"

#include <gtest/gtest.h>

#include <map>

#include "testing/win32/thread_windows.h"

namespace {

constexpr UINT kTickMs = 10;

struct Drive {
    CDialog* dialog;
    std::vector<ModalStep> steps;
    std::size_t next = 0;
    bool inStep = false;
    DWORD deadline;
    DWORD limitMs;
    bool timedOut = false;
};

std::map<UINT_PTR, Drive*>& Drives()
{
    thread_local std::map<UINT_PTR, Drive*> drives;
    return drives;
}

// Message boxes and other dialogs without an object run loops of their own.
void EndDialogsWithoutObjects()
{
    for (HWND hWnd : ThreadTopLevelWindows()) {
        char className[16] = {};
        ::GetClassNameA(hWnd, className, sizeof className);
        if (lstrcmpA(className, "#32770") == 0 && CWnd::FromHandlePermanent(hWnd) == nullptr)
            ::EndDialog(hWnd, IDCANCEL);
    }
}

void CALLBACK OnTick(HWND, UINT, UINT_PTR timer, DWORD)
{
    const auto found = Drives().find(timer);
    if (found == Drives().end())
        return;
    Drive& drive = *found->second;
    CDialog& dialog = *drive.dialog;

    if (static_cast<LONG>(::GetTickCount() - drive.deadline) >= 0 && !drive.timedOut && dialog.m_hWnd != nullptr) {
        drive.timedOut = true;
        ADD_FAILURE() << "dialog still running " << drive.limitMs << " ms after it was started (" << drive.next << " of "
                      << drive.steps.size() << " steps run); the driver ends it";
        EndDialogsWithoutObjects();
        dialog.EndDialog(static_cast<int>(kEndedByDriver));
        return;
    }
    if (drive.inStep || drive.next >= drive.steps.size())
        return;
    if (dialog.m_hWnd == nullptr || !::IsWindowVisible(dialog.m_hWnd))
        return;
    drive.inStep = true;
    if (drive.steps[drive.next].Run())
        ++drive.next;
    drive.inStep = false;
}

} // namespace

INT_PTR RunModal(CDialog& dialog, std::vector<ModalStep> steps, DWORD limitMs)
{
    Drive drive{&dialog, std::move(steps), 0, false, ::GetTickCount() + limitMs, limitMs};
    const UINT_PTR timer = ::SetTimer(nullptr, 0, kTickMs, &OnTick);
    if (timer == 0) {
        ADD_FAILURE() << "no timer for the modal driver";
        return kEndedByDriver;
    }
    Drives()[timer] = &drive;
    const INT_PTR result = dialog.DoModal();
    ::KillTimer(nullptr, timer);
    Drives().erase(timer);
    EXPECT_EQ(drive.next, drive.steps.size()) << "the dialog ended before all its steps ran";
    return result;
}

void ClickButton(CDialog& dialog, int id)
{
    const HWND button = ::GetDlgItem(dialog.m_hWnd, id);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void PostKey(UINT virtualKey)
{
    const HWND focus = ::GetFocus();
    const UINT scan = ::MapVirtualKeyA(virtualKey, 0 /* MAPVK_VK_TO_VSC */);
    ::PostMessageA(focus, WM_KEYDOWN, virtualKey, 1 | (scan << 16));
    ::PostMessageA(focus, WM_KEYUP, virtualKey, 1 | (scan << 16) | (1u << 30) | (1u << 31));
}
