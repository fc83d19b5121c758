#pragma once

#include <windows.h>

// A message box modal to the active dialog (the main window's last active
// popup, else the thread's active window), captioned with the application
// name. A plain MB_OK box without an icon gets the exclamation icon.
// Returns the button pressed (IDOK...), or 0 when no box could be shown.
int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK);

// The style actually shown for `nType`.
UINT MessageBoxStyle(UINT nType);

// The window a message box shown now is modal to.
HWND MessageBoxOwner();
