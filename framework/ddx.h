#pragma once

// The exchange between a dialog's controls and its members, one DDX_ call
// per control in DoDataExchange.

#include "framework/cdataexchange.h"
#include "framework/cstring.h"
#include "framework/cwnd.h"

// First exchange only: binds `rControl` to the child `nIDC` (attach,
// PreSubclassWindow, then its messages go to the object).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// The whole text of the control.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// Loading writes "%d"; saving accepts what ParseDialogInt accepts, else says
// "Please enter an integer.", focuses and selects the field, keeps `value`
// and fails.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
// Loading selects the first list item that begins with `value` (any case),
// else sets the text; saving reads the whole text.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
// Check state 0, 1 or 2 (indeterminate). Loading any other value clears the
// box and sets `value` to 0.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
