// CWnd: binding objects to windows; the way a message travels once it
// reaches a window with an object (our window procedure, the object's
// WindowProc, its map chain with reflection of control notifications and
// colour requests, else the default processing); data exchange; and the
// wrappers that are more than one system call.

#include "framework/cwnd.h"

#include "framework/app_base.h"
#include "framework/cdataexchange.h"
#include "framework/centring.h"
#include "framework/cfont.h"
#include "framework/notify_lockout.h"
#include "framework/window_map.h"
#include "framework/window_text.h"

namespace {

PlacementRect ToPlacement(const RECT& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

} // namespace

// Binding objects to windows and letting go of them.

CWnd::CWnd(View, HWND hWnd) : m_hWnd(hWnd), m_bIsView(true)
{
}

// A view owns nothing: it lets go of the handle untouched.
CWnd::~CWnd()
{
    if (m_hWnd == nullptr || m_bIsView)
        return;
    if (m_bOwnsWindow)
        DestroyWindow();
    else
        Detach();
}

BOOL CWnd::Attach(HWND hWnd)
{
    if (m_bIsView || hWnd == nullptr || m_hWnd != nullptr || !::IsWindow(hWnd))
        return FALSE;
    if (!MapWindowObject(hWnd, this))
        return FALSE;
    m_hWnd = hWnd;
    return TRUE;
}

HWND CWnd::Detach()
{
    const HWND hWnd = m_hWnd;
    if (hWnd == nullptr)
        return nullptr;
    // Our procedure leaves the chain only from its top: taken out from below
    // someone else's, theirs would lose the procedure they pass on to.
    if (m_bRoutesMessages &&
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hWnd, GWLP_WNDPROC)) == &FrameworkWindowProc) {
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ChainedWindowProc(hWnd)));
        UnchainWindowProc(hWnd);
    }
    ForgetWindow();
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    if (m_hWnd == nullptr)
        return FALSE;
    if (!RouteMessagesHere()) {
        Detach();
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (pParent == nullptr)
        return FALSE;
    return SubclassWindow(::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)));
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID)
{
    if (m_bIsView || m_hWnd != nullptr)
        return FALSE;
    const HWND parent = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
    const HMENU idOrMenu = (dwStyle & WS_CHILD) != 0 ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)) : nullptr;
    const HWND hWnd = ::CreateWindowExA(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                                        rect.right - rect.left, rect.bottom - rect.top, parent, idOrMenu,
                                        ::GetModuleHandleA(nullptr), nullptr);
    if (hWnd == nullptr)
        return FALSE;
    if (!Attach(hWnd)) {
        ::DestroyWindow(hWnd);
        return FALSE;
    }
    m_bOwnsWindow = true;
    if (!RouteMessagesHere()) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    const HWND hWnd = m_hWnd;
    if (hWnd == nullptr)
        return FALSE;
    // Once the window is gone, the object may be too: a routed window's last
    // message reaches PostNcDestroy, which may delete it. Only a view (no
    // message reaches it, and views go only between messages) or an object
    // still mapped to the dead window (one that never routed its messages,
    // so was not told) is touched afterwards.
    const bool view = m_bIsView;
    if (!::DestroyWindow(hWnd))
        return FALSE;
    if (CWnd* untold = MappedWindowObject(hWnd))
        untold->ForgetWindow();
    if (view)
        m_hWnd = nullptr;
    return TRUE;
}

bool CWnd::RouteMessagesHere()
{
    // A window we let go of while someone else's procedure was above ours
    // still has ours in its chain: the object takes that place again.
    if (ChainedWindowProc(m_hWnd) == nullptr) {
        // A window always has a procedure: 0 means it was not replaced.
        const LONG_PTR replaced =
            ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameworkWindowProc));
        if (replaced == 0)
            return false;
        ChainWindowProc(m_hWnd, reinterpret_cast<WNDPROC>(replaced));
    }
    m_bRoutesMessages = true;
    return true;
}

// A view is never mapped: forgetting its window touches only itself.
void CWnd::ForgetWindow()
{
    UnmapWindowObject(m_hWnd, this);
    m_hWnd = nullptr;
    m_bRoutesMessages = false;
    m_bOwnsWindow = false;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    return MappedWindowObject(hWnd);
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    if (CWnd* permanent = FromHandlePermanent(hWnd))
        return permanent;
    // A view that let go of its window (destroyed or detached through it)
    // names no window any more; whoever still holds it keeps it as it is.
    if (CWnd* view = CurrentWindowView(hWnd); view != nullptr && view->m_hWnd == hWnd)
        return view;
    return KeepWindowView(hWnd, OwnedWindowView(new CWnd(View{}, hWnd)));
}

void WindowViewDeleter::operator()(CWnd* view) const
{
    delete view;
}

void DeleteTemporaryWindowObjects()
{
    DeleteWindowViews();
}

// How a message travels once it reaches a window with an object.

LRESULT CALLBACK FrameworkWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    CWnd* window = CWnd::FromHandlePermanent(hWnd);
    if (window != nullptr && window->m_bRoutesMessages) {
        result = window->RouteMessage(message, wParam, lParam);
    } else if (const WNDPROC next = ChainedWindowProc(hWnd)) {
        // No object takes the window's messages (it let go while another
        // procedure was above ours): they go on down the chain.
        result = ::CallWindowProcA(next, hWnd, message, wParam, lParam);
    } else {
        result = ::DefWindowProcA(hWnd, message, wParam, lParam);
    }
    // The last message of the window: ours leaves its chain with it.
    if (message == WM_NCDESTROY)
        UnchainWindowProc(hWnd);
    return result;
}

LRESULT CWnd::RouteMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const ViewUse handler;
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
        if (CAppBase* app = AfxGetAppBase(); app != nullptr && app->m_pMainWnd == this)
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
    if (const WNDPROC next = m_bRoutesMessages ? ChainedWindowProc(m_hWnd) : nullptr)
        return ::CallWindowProcA(next, m_hWnd, message, wParam, lParam);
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

// Data exchange and the wrappers that are more than one system call.

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange exchange(m_hWnd, bSaveAndValidate);
    const NotifyLockout lockout(m_hWnd);
    DoDataExchange(&exchange);
    return exchange.Failed() ? FALSE : TRUE;
}

void CWnd::DoDataExchange(CDataExchange*)
{
}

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
