#include "app/generator_app.h"

#include "app/generator_dlg.h"
#include "codepages/ansi_case_table.h"
#include "derive/process_case_table.h"

BEGIN_MESSAGE_MAP(CGeneratorApp, CWinApp)
    ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

BOOL CGeneratorApp::InitInstance()
{
    // Passwords upper-case text by the rules of the system's ANSI code page,
    // fixed before the first one is derived.
    InstallProcessCaseTable(BuildAnsiCaseTable());

    Enable3dControlsStatic();

    CGeneratorDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();

    // The dialog has closed: no message loop, the program ends.
    return FALSE;
}
