#include "testing/e2e/remote_window.h"

#include <vector>

#include "testing/win32/child_program.h"
#include "testing/win32/message_box_catcher.h"

std::string RemoteText(HWND hWnd)
{
    DWORD_PTR length = 0;
    if (!::SendMessageTimeoutA(hWnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kSendLimitMs, &length))
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    DWORD_PTR copied = 0;
    if (!::SendMessageTimeoutA(hWnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                               kSendLimitMs, &copied))
        return {};
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

bool SetRemoteText(HWND hWnd, const std::string& text)
{
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutA(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG,
                                 kSendLimitMs, &result) != 0;
}

LRESULT SendRemote(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutA(hWnd, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendLimitMs, &result))
        return -1;
    return static_cast<LRESULT>(result);
}

std::string ClassNameOf(HWND hWnd)
{
    char name[64] = {};
    ::GetClassNameA(hWnd, name, sizeof name);
    return name;
}

DWORD StyleOf(HWND hWnd)
{
    return static_cast<DWORD>(::GetWindowLongA(hWnd, GWL_STYLE));
}

DWORD ExStyleOf(HWND hWnd)
{
    return static_cast<DWORD>(::GetWindowLongA(hWnd, GWL_EXSTYLE));
}

RECT RectIn(HWND hWnd, HWND parent)
{
    RECT r{};
    ::GetWindowRect(hWnd, &r);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&r), 2);
    return r;
}

HWND RemoteFocus(HWND anyWindowOfThread)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(anyWindowOfThread, nullptr), &info))
        return nullptr;
    return info.hwndFocus;
}

HWND FocusedControl(HWND dialog)
{
    HWND focus = RemoteFocus(dialog);
    if (focus != nullptr && ::GetParent(focus) != dialog && ClassNameOf(::GetParent(focus)) == "ComboBox")
        focus = ::GetParent(focus);
    return focus != nullptr && ::GetParent(focus) == dialog ? focus : nullptr;
}

HWND ComboEdit(HWND combo)
{
    return ::FindWindowExA(combo, nullptr, "Edit", nullptr);
}

void PostKey(HWND hWnd, UINT virtualKey)
{
    const UINT scan = ::MapVirtualKeyA(virtualKey, 0 /* MAPVK_VK_TO_VSC */);
    ::PostMessageA(hWnd, WM_KEYDOWN, virtualKey, 1 | (scan << 16));
    ::PostMessageA(hWnd, WM_KEYUP, virtualKey, 1 | (scan << 16) | (1u << 30) | (1u << 31));
}

namespace {

INPUT KeyInput(UINT virtualKey, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(virtualKey);
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyA(virtualKey, 0));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

} // namespace

void TypeKey(HWND target, UINT virtualKey, UINT modifier)
{
    ::SetForegroundWindow(target);
    WaitUntil([&] { return ::GetForegroundWindow() == target; }, 2000);
    std::vector<INPUT> inputs;
    if (modifier != 0)
        inputs.push_back(KeyInput(modifier, false));
    inputs.push_back(KeyInput(virtualKey, false));
    inputs.push_back(KeyInput(virtualKey, true));
    if (modifier != 0)
        inputs.push_back(KeyInput(modifier, true));
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        if (condition())
            return true;
        if (::GetTickCount() - start >= timeoutMs)
            return false;
        ::Sleep(10);
    }
}

HWND WaitForMessageBoxOf(DWORD processId, DWORD timeoutMs)
{
    HWND box = nullptr;
    WaitUntil([&] { return (box = VisibleWindowOf(processId, &IsMessageBox)) != nullptr; }, timeoutMs);
    return box;
}
