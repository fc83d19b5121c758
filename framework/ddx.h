#pragma once

#include "framework/cstring.h"
#include "framework/cwnd.h"

// One run of DoDataExchange: its direction and how far it got. The first
// failure stops the exchange: every later DDX_ call does nothing, and
// UpdateData returns FALSE.
class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    CDataExchange(const CDataExchange&) = delete;
    CDataExchange& operator=(const CDataExchange&) = delete;

    const BOOL m_bSaveAndValidate; // TRUE: controls to members
    CWnd* const m_pDlgWnd;

    // The control `nIDC` of the window, remembered as the one a failure
    // focuses. Null once the exchange has failed; with no such control the
    // exchange fails.
    HWND PrepareCtrl(int nIDC);
    // The same, for a control whose whole text a failure selects.
    HWND PrepareEditCtrl(int nIDC);

    // Stops the exchange, focusing the last prepared control and selecting
    // all its text when it is an edit field.
    void Fail();
    bool Failed() const { return m_bFailed; }

private:
    HWND m_hWndLastControl = nullptr;
    bool m_bLastIsEdit = false;
    bool m_bFailed = false;
};

// First exchange only: binds `rControl` to the child `nIDC` (attach,
// PreSubclassWindow, then its messages go to the object).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// The whole text of the control.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// Loading writes "%d"; saving accepts what ParseDialogInt accepts, else says
// "Please enter an integer.", focuses and selects the field, keeps `value`
// and fails.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
// Loading selects the first list item that begins with `value` (any case),
// else sets the text; saving reads the whole text.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
// Check state 0, 1 or 2 (indeterminate). Loading any other value clears the
// box and sets `value` to 0.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
