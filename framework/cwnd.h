#pragma once

#include <windows.h>

#include "framework/ccmdtarget.h"
#include "framework/cmenu.h"
#include "framework/cstring.h"
#include "framework/geometry.h"

class CDataExchange;
class CFont;

// A window handle and the object that handles its messages. A window gets an
// object by being created through one (dialogs, tooltips) or subclassed by
// one (DDX_Control). Its messages then go through our window procedure to
// WindowProc: the class's message map chain, else Default().
class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    // The object of a window with one, else a temporary view of the handle
    // that lives until the message being handled is done (do not keep the
    // pointer; see DeleteTemporaryWindowObjects). A view owns nothing:
    // destroying or detaching the window through it is safe, and so is any
    // permanent object of the same window coming and going while it lives.
    // A view never becomes a permanent object: Attach, SubclassWindow and
    // CreateEx refuse it, also once it names no window.
    static CWnd* FromHandle(HWND hWnd);
    // The object of a window with one, else null.
    static CWnd* FromHandlePermanent(HWND hWnd);

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return GetSafeHwnd(); }

    // Binding an object to an existing window. Attach only records the pair;
    // SubclassWindow also calls PreSubclassWindow and then routes the
    // window's messages to this object. Both fail when the object already has
    // a window or the window already has an object; SubclassWindow also when
    // the window's procedure cannot be replaced (a window of another
    // process), and then lets go of the window.
    BOOL Attach(HWND hWnd);
    // Lets go of the window. A routed window gets back the procedure ours
    // replaced; when someone subclassed it after us, ours stays in the chain
    // below theirs and passes every message on to that procedure.
    HWND Detach();
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

    // Creates a window owned by this object (destroyed with it).
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID);
    // Once the window is gone this touches nothing of the object, which its
    // PostNcDestroy may have deleted.
    BOOL DestroyWindow();

    // Message handling.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // The default processing of the message being handled.
    LRESULT Default();
    // The default processing of any message: the window's original procedure.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Data exchange between this window's controls and members.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // Thin wrappers of the system calls on m_hWnd.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const { return ::SendMessageA(m_hWnd, message, wParam, lParam); }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const { return ::PostMessageA(m_hWnd, message, wParam, lParam); }
    CWnd* GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    void SetWindowText(LPCSTR lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE)); }
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd);
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    HFONT GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }
    HICON SetIcon(HICON hIcon, BOOL bBigIcon) { return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon))); }
    CMenu GetSystemMenu(BOOL bRevert) const { return CMenu(::GetSystemMenu(m_hWnd, bRevert)); }
    void GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
    void GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
    void ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
    void ScreenToClient(LPRECT lpRect) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2); }
    void ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
    void ClientToScreen(LPRECT lpRect) const { ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2); }
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) { return ::SetWindowPos(m_hWnd, pWndInsertAfter != nullptr ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy, nFlags); }
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE) { ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint); }
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, HRGN hrgnUpdate = nullptr, UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE) { return ::RedrawWindow(m_hWnd, lpRectUpdate, hrgnUpdate, flags); }
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
    void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
    BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }

    // Centres a popup over `pAlternateOwner`, else over its owner, when that
    // is visible and not minimised, else over the work area, and keeps it
    // inside the work area. A child centres within its parent's client area.
    void CenterWindow(CWnd* pAlternateOwner = nullptr);

    // Called by SubclassWindow after the window is attached and before its
    // messages are routed here.
    virtual void PreSubclassWindow();

protected:
    // Handles the message through the map chain; false when no entry (and no
    // reflection) answered it.
    virtual bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // WM_COMMAND: a control's notification goes to the control's object
    // first, then to this object's command routing.
    virtual bool OnCommand(WPARAM wParam, LPARAM lParam);
    // A notification or colour request reflected from the parent; true when
    // this control's map answered it.
    virtual bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // After the window is gone (WM_NCDESTROY), with m_hWnd already null.
    virtual void PostNcDestroy();

private:
    friend LRESULT CALLBACK FrameworkWindowProc(HWND, UINT, WPARAM, LPARAM);
    friend INT_PTR CALLBACK FrameworkDialogProc(HWND, UINT, WPARAM, LPARAM);
    friend class CDialog;

    // A temporary view of the window (FromHandle).
    struct View {};
    CWnd(View, HWND hWnd);

    LRESULT RouteMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool OnCtlColor(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // False when the window's procedure cannot be replaced.
    bool RouteMessagesHere();
    void ForgetWindow();

    const bool m_bIsView = false;
    bool m_bRoutesMessages = false;  // the window's messages come to this object
    bool m_bOwnsWindow = false;      // created through this object: destroyed with it
    const Message* m_pCurrentMsg = nullptr;
};

// Our window procedure for every window that has an object.
LRESULT CALLBACK FrameworkWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Deletes the temporary views FromHandle handed out, unless code of ours
// that may still hold one runs on this thread besides the caller: a message
// handler, or a message loop around the caller's. Every message loop of ours
// (CWinApp::Run, a dialog's) calls it between two messages.
void DeleteTemporaryWindowObjects();
