#pragma once

// A static text control of a dialog turned into a web link: underlined,
// blue, purple once opened, the system highlight colour while the pointer
// is over it, a hand cursor and a tooltip with the address; a click opens
// the address, a failure beeps and explains itself.
//
// A dialog binds it with DDX_Control (which runs PreSubclassWindow) and then
// calls SetLinkTarget; the text shown stays the template's.

#include "framework/framework.h"

// The id of the label's one tooltip tool.
constexpr UINT_PTR LINK_TOOL_ID = 1;

class CLinkLabel : public CStatic {
public:
    CLinkLabel();
    ~CLinkLabel() override;

    // The address a click opens, shown in the tooltip. Before subclassing it
    // is only stored; after, the label is fitted again and the tooltip takes
    // the new text. The shown text never changes here.
    void SetLinkTarget(CString strTarget);
    // Marks the link as (not) followed and repaints it when it exists.
    void SetFollowed(BOOL bFollowed);
    // Fits the window to its text in the label's font, as its alignment
    // says (nothing before subclassing).
    void SizeToText();
    // Keeps a copy of the hand cursor, once.
    void LoadHandCursor();

    void PreSubclassWindow() override;
    // Relays every message to the tooltip.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Opening an address and explaining a failure; they touch no label.
    // The shell opens `lpszAddress`; failing that, the command the registry
    // names for ".htm" files runs with the address appended. Greater than 32
    // on success, else the error code of the shell (or of WinExec).
    static int OpenLink(LPCTSTR lpszAddress, int nShowCmd);
    // The default value of `lpszSubKey` under `hKeyRoot` into `lpszValue`
    // (at least MAX_PATH bytes; it may be `lpszSubKey` itself).
    // ERROR_SUCCESS, else the code of the step that failed, the output
    // untouched.
    static LONG ReadRegistryDefault(HKEY hKeyRoot, LPCTSTR lpszSubKey, LPTSTR lpszValue);
    // The message box for a result code of OpenLink.
    static void ShowOpenError(int nError);

protected:
    DECLARE_MESSAGE_MAP()

    void OnLinkClicked();
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnMouseMove(UINT nFlags, CPoint point);
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);

    // A copy of the control's font, underlined when m_bUnderlineText is set.
    void CreateLinkFont();

    const COLORREF m_clrNormal;
    const COLORREF m_clrFollowed;
    // The highlight colour when the label was made; later changes of the
    // system colours do not reach it.
    const COLORREF m_clrHot;
    BOOL m_bHot = FALSE;        // the pointer is over the label, which holds the capture
    BOOL m_bFollowed = FALSE;   // the last opening succeeded
    const BOOL m_bUnderlineText = TRUE;
    const BOOL m_bSizeToText = TRUE;
    CString m_strTarget;
    CFont m_fontLink;
    ScopedCursor m_hHandCursor; // null when no hand cursor could be loaded
    CToolTipCtrl m_tipCtrl;
};
