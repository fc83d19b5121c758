#pragma once

#include "framework/framework.h"
#include "link/link_label.h"

// The About box: name, version, notices and the link label; opened from the
// main dialog's system menu. No handlers of its own.
class CAboutDlg : public CDialog {
public:
    CAboutDlg();

protected:
    DECLARE_MESSAGE_MAP()

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    CFont m_fontTitle;
    CStatic m_staticTitle;
    CLinkLabel m_linkWebSite;
};
