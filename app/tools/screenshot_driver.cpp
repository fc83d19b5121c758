// Puts the running mirrowin.exe into the state a screenshot shows and prints
// the screen rectangle of the window to take ("left top width height").
//   screenshot_driver main    example inputs typed, a password created
//   screenshot_driver about   the About box opened from the system menu
// Exit status 1 when the window does not show within 10 seconds.

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "app/resource.h"

namespace {

HWND WaitForDialog(const char* caption)
{
    for (int i = 0; i < 500; ++i) {
        if (const HWND found = ::FindWindowA("#32770", caption); found != nullptr && ::IsWindowVisible(found))
            return found;
        ::Sleep(20);
    }
    return nullptr;
}

void Send(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutA(hWnd, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &ignored);
}

void Type(HWND dialog, int id, const char* text)
{
    Send(::GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

} // namespace

int main(int argc, char** argv)
{
    const bool about = argc > 1 && std::strcmp(argv[1], "about") == 0;
    const HWND dialog = WaitForDialog("Mirrowin");
    if (dialog == nullptr)
        return 1;
    HWND shown = dialog;
    if (about) {
        ::PostMessageA(dialog, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
        shown = WaitForDialog("About mirrowin");
        if (shown == nullptr)
            return 1;
    } else {
        Type(dialog, IDC_KEY_PHRASE, "correct horse battery staple");
        Type(dialog, IDC_OTHER_INFO, "example.com");
        Type(dialog, IDC_LOGIN, "alice");
        Type(dialog, IDC_MAX_CHARS, "12");
        Send(::GetDlgItem(dialog, IDC_ALLOW_DIGITS), BM_SETCHECK, BST_CHECKED, 0);
        Send(::GetDlgItem(dialog, IDC_CREATE_PASSWORD), BM_CLICK, 0, 0);
    }
    ::Sleep(300); // let both windows repaint
    RECT r{};
    ::GetWindowRect(shown, &r);
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    return 0;
}
