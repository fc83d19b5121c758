// Keeps Wine's desktop process running for a whole test session. Wine starts
// it with the first program that uses windows and ends it soon after the
// last such program exits, so without a keeper every test program pays for
// starting it again (about a second each). Started before any test, the
// keeper is also the program that starts the desktop process, so that
// process never holds on to a test runner's output pipe.
//
// Usage: wine_desktop_keeper.exe <file>: creates <file> once the desktop is
// up. The session ends the keeper; it also ends by itself after an hour.

#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    // Asking for the desktop window waits for the desktop process; a hidden
    // window makes this program one of its users.
    ::GetDesktopWindow();
    const HWND window = ::CreateWindowExA(0, "STATIC", "desktop keeper", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                          instance, nullptr);

    std::string readyFile(commandLine != nullptr ? commandLine : "");
    if (!readyFile.empty() && readyFile.front() == '"')
        readyFile = readyFile.substr(1, readyFile.find('"', 1) - 1);
    if (!readyFile.empty()) {
        const HANDLE file =
            ::CreateFileA(readyFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            ::CloseHandle(file);
    }

    ::Sleep(60 * 60 * 1000);
    ::DestroyWindow(window);
    return 0;
}
