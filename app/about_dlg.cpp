#include "app/about_dlg.h"

#include "app/bold_font.h"
#include "app/resource.h"
#include "app/web_site.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX)
{
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TITLE, m_staticTitle);
    DDX_Control(pDX, IDC_LINK, m_linkWebSite);
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CreateBoldArialFont(m_fontTitle);
    m_staticTitle.SetFont(&m_fontTitle, TRUE);
    m_linkWebSite.SetLinkTarget(WEB_SITE_ADDRESS);
    return TRUE;
}
