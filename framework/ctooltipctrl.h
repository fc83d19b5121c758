#pragma once

#include <windows.h>

#include <commctrl.h>

#include "framework/cwnd.h"

// A tooltip window owned by this object: created by Create, destroyed with
// the object if it still exists. Tools are windows or rectangles of them.
class CToolTipCtrl : public CWnd {
public:
    // A tooltip popup for `pParentWnd` with WS_POPUP and `dwStyle` (TTS_...).
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);

    // A tool over `lpRectTool` of `pWnd` (client coordinates) with id
    // `nIDTool`; with no rectangle the tool is the whole window, named by id 0
    // in the calls below. No subclassing flags: the tip learns of the mouse
    // through RelayEvent.
    BOOL AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    void UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    void RelayEvent(MSG* pMsg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg)); }
};
