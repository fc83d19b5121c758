#include "framework/ddx.h"

#include "fields/int_parse.h"
#include "framework/message_box.h"
#include "framework/window_text.h"

#include <string>

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.m_hWnd != nullptr)
        return;
    const HWND control = pDX->PrepareCtrl(nIDC);
    if (control != nullptr && !rControl.SubclassWindow(control))
        pDX->Fail();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    const HWND control = pDX->PrepareEditCtrl(nIDC);
    if (control == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        value = ReadWindowText(control);
    else
        ::SetWindowTextA(control, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    const HWND control = pDX->PrepareEditCtrl(nIDC);
    if (control == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        const std::optional<int> parsed = ParseDialogInt(ReadWindowText(control).str());
        if (!parsed) {
            AfxMessageBox("Please enter an integer.");
            pDX->Fail();
            return;
        }
        value = *parsed;
    } else {
        ::SetWindowTextA(control, std::to_string(value).c_str());
    }
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    const HWND control = pDX->PrepareCtrl(nIDC);
    if (control == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = ReadWindowText(control);
        return;
    }
    // CB_SELECTSTRING finds the first item that begins with the text, in any case.
    if (::SendMessageA(control, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR)
        ::SetWindowTextA(control, value);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    const HWND control = pDX->PrepareCtrl(nIDC);
    if (control == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessageA(control, BM_GETCHECK, 0, 0));
        return;
    }
    if (value != BST_UNCHECKED && value != BST_CHECKED && value != BST_INDETERMINATE)
        value = BST_UNCHECKED;
    ::SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}
