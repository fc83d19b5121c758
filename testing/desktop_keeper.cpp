// Keeps Wine's desktop process running for a whole test session. Wine starts
// it with the first program that uses windows and ends it soon after the
// last such program exits, so without a keeper every test program pays for
// starting it again (about a second each). The session ends the keeper; it
// also ends by itself after an hour.

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // Any window makes this program a user of the desktop; a message-only
    // one shows nothing.
    const HWND window = ::CreateWindowExA(0, "STATIC", "desktop keeper", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                          ::GetModuleHandleA(nullptr), nullptr);
    ::Sleep(60 * 60 * 1000);
    ::DestroyWindow(window);
    return 0;
}
