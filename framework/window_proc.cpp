// How a message travels once it reaches a window with an object: our window
// procedure, the object's WindowProc, its map chain (with reflection of
// control notifications and colour requests), else the default processing.

#include "framework/cwinapp.h"
#include "framework/cwnd.h"
#include "framework/ddx_lockout.h"

LRESULT CALLBACK FrameworkWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* window = CWnd::FromHandlePermanent(hWnd);
    if (window == nullptr)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    return window->RouteMessage(message, wParam, lParam);
}

LRESULT CWnd::RouteMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const Message msg{message, wParam, lParam};
    const Message* outer = m_pCurrentMsg;
    m_pCurrentMsg = &msg;
    LRESULT result = 0;
    try {
        result = WindowProc(message, wParam, lParam);
    } catch (...) {
        // Unwinding through the system's frames is not possible: the message
        // ends here as if a handler had answered 0.
        result = 0;
    }
    m_pCurrentMsg = outer;
    if (message == WM_NCDESTROY) {
        if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this)
            app->m_pMainWnd = nullptr;
        ForgetWindow();
        PostNcDestroy();
    }
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (OnWndMsg(message, wParam, lParam, &result))
        return result;
    return DefWindowProc(message, wParam, lParam);
}

bool CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        *pResult = 0;
        return OnCommand(wParam, lParam);
    }
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
        return OnCtlColor(message, wParam, lParam, pResult);
    const MessageMapEntry* entry = FindMessageEntry(GetMessageMap(), message, 0, 0);
    if (entry == nullptr)
        return false;
    *pResult = entry->thunk(this, Message{message, wParam, lParam});
    return true;
}

bool CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const HWND control = reinterpret_cast<HWND>(lParam);
    int code = HIWORD(wParam);
    if (control != nullptr) {
        if (IsNotifyLockedOut(m_hWnd))
            return true;
        if (CWnd* child = FromHandlePermanent(control)) {
            LRESULT ignored = 0;
            if (child->OnChildNotify(WM_COMMAND, wParam, lParam, &ignored))
                return true;
        }
    } else {
        // Menus (0) and accelerators (1) send the same plain command.
        code = 0;
    }
    return OnCmdMsg(LOWORD(wParam), code) != FALSE;
}

bool CWnd::OnCtlColor(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const HWND control = reinterpret_cast<HWND>(lParam);
    if (control != nullptr && control != m_hWnd) {
        if (CWnd* child = FromHandlePermanent(control)) {
            if (child->OnChildNotify(message, wParam, lParam, pResult))
                return true;
        }
    }
    const MessageMapEntry* entry = FindMessageEntry(GetMessageMap(), WM_CTLCOLOR, 0, 0);
    if (entry == nullptr)
        return false;
    *pResult = entry->thunk(this, Message{message, wParam, lParam});
    return true;
}

bool CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const Message msg{message, wParam, lParam};
    if (message == WM_COMMAND) {
        const MessageMapEntry* entry = FindMessageEntry(GetMessageMap(), kReflected | WM_COMMAND, HIWORD(wParam), 0);
        if (entry == nullptr)
            return false;
        *pResult = entry->thunk(this, msg);
        return true;
    }
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        const MessageMapEntry* entry = FindMessageEntry(GetMessageMap(), kReflected | WM_CTLCOLOR, 0, 0);
        if (entry == nullptr)
            return false;
        // A null brush means "not mine": the parent answers instead.
        const LRESULT brush = entry->thunk(this, msg);
        if (brush == 0)
            return false;
        *pResult = brush;
        return true;
    }
    return false;
}

LRESULT CWnd::Default()
{
    if (m_pCurrentMsg == nullptr)
        return 0;
    return DefWindowProc(m_pCurrentMsg->message, m_pCurrentMsg->wParam, m_pCurrentMsg->lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

void CWnd::PreSubclassWindow()
{
}

void CWnd::PostNcDestroy()
{
}
