#pragma once

#include <windows.h>

#include <commctrl.h>

#include "framework/cwnd.h"

// An up-down control.
class CSpinButtonCtrl : public CWnd {
public:
    void SetRange(short nLower, short nUpper) { SendMessage(UDM_SETRANGE, 0, MAKELONG(nUpper, nLower)); }
    void GetRange(int& nLower, int& nUpper) const
    {
        const DWORD range = static_cast<DWORD>(SendMessage(UDM_GETRANGE));
        nLower = static_cast<short>(HIWORD(range));
        nUpper = static_cast<short>(LOWORD(range));
    }
    int SetPos(int nPos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, nPos)); }
    int GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS32)); }
};
