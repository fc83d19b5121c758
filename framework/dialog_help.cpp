// A dialog's answer to F1 (WM_HELP, which the controls pass up to it): the
// command ID_HELP to the main window, from whichever dialog the user is in.

#include "framework/cdialog.h"
#include "framework/cwinapp.h"
#include "framework/help.h"

LRESULT CDialog::HandleHelpRequest(WPARAM, LPARAM)
{
    if (IsHelpModifierDown())
        return TRUE;
    if (CWnd* mainWnd = AfxGetMainWnd(); mainWnd != nullptr && mainWnd->m_hWnd != nullptr)
        mainWnd->SendMessage(WM_COMMAND, ID_HELP, 0);
    return TRUE;
}
