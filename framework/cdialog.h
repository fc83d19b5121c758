#pragma once

#include "framework/cwnd.h"
#include "framework/message_map_entries.h"

// A modal dialog from a template (a resource of the program, or one in
// memory), run by DoModal with our own message loop.
class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // For InitModalIndirect.
    CDialog();

    // Runs the dialog from a template in memory instead of a resource; the
    // template must outlive DoModal.
    BOOL InitModalIndirect(const DLGTEMPLATE* lpDialogTemplate, CWnd* pParentWnd = nullptr);

    // Owner: the parent, else the main window's last active popup. Disables
    // the owner, creates the window (WM_INITDIALOG runs OnInitDialog, then
    // the dialog is centred when its template asks for no placement), shows
    // it, loops until EndDialog, hides and destroys it, re-enables the owner
    // and returns EndDialog's value; -1 when the window cannot be created or
    // the loop can no longer read messages.
    virtual INT_PTR DoModal();
    // Ends the modal loop with `nResult` once the current message is handled.
    void EndDialog(int nResult);

    // The base runs the first UpdateData(FALSE) and returns TRUE (focus to
    // the first tab stop).
    virtual BOOL OnInitDialog();
    // IDOK: UpdateData(TRUE), then EndDialog(IDOK) only when that succeeded.
    virtual void OnOK();
    // IDCANCEL (Esc, the close box): EndDialog(IDCANCEL).
    virtual void OnCancel();

    // Commands no map along the dialog's chain handles go on to the
    // application object.
    BOOL OnCmdMsg(UINT nID, int nCode) override;

    // Dialog units of this dialog's font to pixels.
    void MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }

    // The template's resource id (0 for a template in memory): the dialog's
    // help context.
    UINT m_nIDHelp = 0;

protected:
    DECLARE_MESSAGE_MAP()

    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    // F1 (WM_HELP): ID_HELP to the main window, unless Shift, Ctrl or Alt is down.
    LRESULT HandleHelpRequest(WPARAM wParam, LPARAM lParam);

private:
    friend INT_PTR CALLBACK FrameworkDialogProc(HWND, UINT, WPARAM, LPARAM);

    const DLGTEMPLATE* FindTemplate(std::size_t* pSize) const;
    bool BindCreatedWindow(HWND hWnd);
    HWND ModalOwner() const;
    int RunModalLoop();

    CWnd* m_pParentWnd = nullptr;
    const DLGTEMPLATE* m_lpDialogTemplate = nullptr;
    bool m_bCentreOnOpen = false;
    bool m_bEndRequested = false;
    int m_nModalResult = -1;
};

// The dialog procedure of every dialog we create: binds the window to its
// object at the first message; after that the window's messages reach the
// object through FrameworkWindowProc, and this only answers "not handled".
INT_PTR CALLBACK FrameworkDialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
