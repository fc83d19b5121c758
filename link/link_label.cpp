#include "link/link_label.h"

#include "link/hand_cursor.h"
#include "link/label_geometry.h"

static_assert(kLabelCentre == SS_CENTER && kLabelRight == SS_RIGHT && kLabelCentreImage == SS_CENTERIMAGE);

namespace {

constexpr UINT kRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

} // namespace

BEGIN_MESSAGE_MAP(CLinkLabel, CStatic)
    ON_CONTROL_REFLECT(STN_CLICKED, OnLinkClicked)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_CAPTURECHANGED, OnCaptureChanged)
END_MESSAGE_MAP()

CLinkLabel::CLinkLabel()
    : m_clrNormal(RGB(0, 0, 238)), m_clrFollowed(RGB(85, 26, 139)), m_clrHot(::GetSysColor(COLOR_HIGHLIGHT))
{
}

CLinkLabel::~CLinkLabel()
{
    m_fontLink.DeleteObject();
}

void CLinkLabel::SetLinkTarget(CString strTarget)
{
    m_strTarget = strTarget;
    if (m_hWnd == nullptr)
        return;
    SizeToText();
    if (m_tipCtrl.m_hWnd != nullptr)
        m_tipCtrl.UpdateTipText(m_strTarget, this, LINK_TOOL_ID);
}

void CLinkLabel::SetFollowed(BOOL bFollowed)
{
    m_bFollowed = bFollowed;
    if (m_hWnd != nullptr)
        InvalidateRect(nullptr, TRUE);
}

void CLinkLabel::SizeToText()
{
    if (m_hWnd == nullptr || !m_bSizeToText)
        return;

    CRect window;
    GetWindowRect(window);
    if ((GetStyle() & WS_CHILD) != 0)
        ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<LPPOINT>(&window), 2);

    CString text;
    GetWindowText(text);
    CSize extent;
    {
        CClientDC dc(this);
        const HGDIOBJ previous = dc.SelectObject(&m_fontLink);
        extent = dc.GetTextExtent(text);
        dc.SelectObject(previous);
    }

    const LabelRect fitted =
        FitLabelToText({window.left, window.top, window.right, window.bottom}, extent.cx, extent.cy, GetStyle());
    SetWindowPos(nullptr, fitted.left, fitted.top, fitted.right - fitted.left, fitted.bottom - fitted.top,
                 SWP_NOZORDER);
}

void CLinkLabel::LoadHandCursor()
{
    if (m_hHandCursor)
        return;
    m_hHandCursor = CopyHandCursor(HelpProgramPath());
}

void CLinkLabel::CreateLinkFont()
{
    // A control that was given no font draws in the system font.
    HFONT controlFont = GetFont();
    if (controlFont == nullptr)
        controlFont = static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
    LOGFONTA logFont{};
    if (::GetObjectA(controlFont, sizeof logFont, &logFont) == 0)
        return;
    logFont.lfUnderline = LOBYTE(m_bUnderlineText);
    if (m_fontLink.CreateFontIndirect(&logFont))
        SetFont(&m_fontLink, TRUE);
}

void CLinkLabel::PreSubclassWindow()
{
    // With SS_NOTIFY the control gets mouse messages and reports clicks.
    ModifyStyle(0, SS_NOTIFY);

    if (m_strTarget.IsEmpty())
        GetWindowText(m_strTarget);
    if (GetWindowTextLength() == 0)
        SetWindowText(m_strTarget);

    CreateLinkFont();
    SizeToText();
    LoadHandCursor();

    CRect client;
    GetClientRect(client);
    if (m_tipCtrl.Create(this))
        m_tipCtrl.AddTool(this, m_strTarget, client, LINK_TOOL_ID);

    CStatic::PreSubclassWindow();
}

BOOL CLinkLabel::PreTranslateMessage(MSG* pMsg)
{
    // The tool was added without subclassing: this is how the tip learns of
    // the mouse over the label.
    if (m_tipCtrl.m_hWnd != nullptr)
        m_tipCtrl.RelayEvent(pMsg);
    return CStatic::PreTranslateMessage(pMsg);
}

void CLinkLabel::OnLinkClicked()
{
    const int result = OpenLink(m_strTarget, SW_SHOW);
    m_bFollowed = result > 32;
    if (m_bFollowed) {
        SetFollowed(TRUE);
    } else {
        ::MessageBeep(MB_ICONEXCLAMATION);
        ShowOpenError(result);
    }
}

HBRUSH CLinkLabel::CtlColor(CDC* pDC, UINT)
{
    pDC->SetTextColor(m_bHot ? m_clrHot : m_bFollowed ? m_clrFollowed : m_clrNormal);
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

BOOL CLinkLabel::OnSetCursor(CWnd*, UINT, UINT)
{
    if (!m_hHandCursor)
        return FALSE;
    ::SetCursor(m_hHandCursor.Get());
    return TRUE;
}

void CLinkLabel::OnMouseMove(UINT, CPoint point)
{
    Default();
    if (!m_bHot) {
        // Without the capture a static control hears of the mouse only while
        // it is over it: the first move that reaches the label makes it hot.
        m_bHot = TRUE;
        RedrawWindow(nullptr, nullptr, kRedrawNow);
        SetCapture();
        return;
    }
    CRect client;
    GetClientRect(client);
    if (client.PtInRect(point))
        return;
    m_bHot = FALSE;
    ::ReleaseCapture();
    RedrawWindow(nullptr, nullptr, kRedrawNow);
}

LRESULT CLinkLabel::OnCaptureChanged(WPARAM, LPARAM lParam)
{
    // Someone else took the capture (a message box, for one): the label
    // would no longer hear the pointer leave and would stay hot for good.
    if (m_bHot && reinterpret_cast<HWND>(lParam) != m_hWnd) {
        m_bHot = FALSE;
        RedrawWindow(nullptr, nullptr, kRedrawNow);
    }
    return Default();
}
