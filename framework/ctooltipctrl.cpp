#include "framework/ctooltipctrl.h"

namespace {

// The tool description in the layout every version of the control accepts.
// Id 0 names the tool that is the whole window.
TOOLINFOA MakeToolInfo(CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFOA info{};
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    info.hwnd = pWnd->GetSafeHwnd();
    info.uFlags = nIDTool == 0 ? TTF_IDISHWND : 0;
    info.uId = nIDTool == 0 ? reinterpret_cast<UINT_PTR>(info.hwnd) : nIDTool;
    return info;
}

} // namespace

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    const RECT none{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
    return CreateEx(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | dwStyle, none, pParentWnd, 0);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    TOOLINFOA info = MakeToolInfo(pWnd, lpRectTool != nullptr ? nIDTool : 0);
    if (lpRectTool != nullptr)
        info.rect = *lpRectTool;
    info.lpszText = const_cast<LPSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFOA info = MakeToolInfo(pWnd, nIDTool);
    info.lpszText = const_cast<LPSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const
{
    // Some versions of the control copy up to INFOTIPSIZE bytes whatever
    // size they are told.
    char text[INFOTIPSIZE + 1] = {};
    TOOLINFOA info = MakeToolInfo(pWnd, nIDTool);
    info.lpszText = text;
    SendMessage(TTM_GETTEXTA, INFOTIPSIZE, reinterpret_cast<LPARAM>(&info));
    str = text;
}
