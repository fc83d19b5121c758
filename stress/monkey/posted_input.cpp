#include "stress/monkey/posted_input.h"

namespace {

LPARAM Point(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)), static_cast<WORD>(static_cast<SHORT>(y)));
}

} // namespace

void PostClickAt(HWND hWnd, int x, int y)
{
    ::PostMessageA(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, Point(x, y));
    ::PostMessageA(hWnd, WM_LBUTTONUP, 0, Point(x, y));
}

void PostPointerAt(HWND hWnd, int x, int y)
{
    ::PostMessageA(hWnd, WM_MOUSEMOVE, 0, Point(x, y));
}

SIZE ClientSize(HWND hWnd)
{
    RECT r{};
    ::GetClientRect(hWnd, &r);
    return {r.right - r.left, r.bottom - r.top};
}
