// CWnd's wrappers that are more than one system call.

#include "framework/cwnd.h"

#include "framework/centring.h"
#include "framework/cfont.h"
#include "framework/window_text.h"

void CWnd::GetWindowText(CString& rString) const
{
    rString = ReadWindowText(m_hWnd);
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd)
{
    const DWORD style = GetStyle();
    const DWORD changed = (style & ~dwRemove) | dwAdd;
    if (changed == style)
        return FALSE;
    ::SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(changed));
    return TRUE;
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    const HFONT font = pFont != nullptr ? static_cast<HFONT>(pFont->GetSafeHandle()) : nullptr;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), bRedraw);
}

namespace {

PlacementRect ToPlacement(const RECT& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

} // namespace

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    const bool child = (GetStyle() & WS_CHILD) != 0;
    HWND centreOn = pAlternateOwner != nullptr ? pAlternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);

    RECT window;
    ::GetWindowRect(m_hWnd, &window);
    RECT centre;
    RECT area;
    if (child) {
        // Within the parent's client area, in its coordinates.
        ::GetClientRect(::GetParent(m_hWnd), &area);
        centre = area;
        ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<LPPOINT>(&window), 2);
    } else {
        if (centreOn != nullptr && (!::IsWindowVisible(centreOn) || ::IsIconic(centreOn)))
            centreOn = nullptr;
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        ::GetMonitorInfoA(::MonitorFromWindow(centreOn != nullptr ? centreOn : m_hWnd, MONITOR_DEFAULTTONEAREST),
                          &monitor);
        area = monitor.rcWork;
        centre = area;
        if (centreOn != nullptr)
            ::GetWindowRect(centreOn, &centre);
    }

    const PlacementPoint topLeft = CentredTopLeft(ToPlacement(window), ToPlacement(centre), ToPlacement(area));
    ::SetWindowPos(m_hWnd, nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
