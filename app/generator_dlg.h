#pragma once

#include "framework/framework.h"
#include "link/link_label.h"

// The main window: key phrase, other information and login in, the password
// out. Max Chars and Allow Digits come from the profile when it opens and go
// back to it on every press of "&Create Password...".
class CGeneratorDlg : public CDialog {
public:
    explicit CGeneratorDlg(CWnd* pParent = nullptr);

protected:
    DECLARE_MESSAGE_MAP()

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnCreatePassword();
    void OnHelpButton();

    CFont m_fontPassword;
    CLinkLabel m_linkWebSite;
    CSpinButtonCtrl m_spinMaxChars;
    CEdit m_editPassword;
    CComboBox m_comboLogin;
    CComboBox m_comboOtherInfo;
    CComboBox m_comboKeyPhrase;
    CString m_strOtherInfo;
    CString m_strKeyPhrase;
    CString m_strLogin;
    CString m_strPassword;
    int m_nMaxChars = 0;
    BOOL m_bAllowDigits = 0;
    HICON m_hIcon;
};
