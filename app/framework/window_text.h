#pragma once

#include <windows.h>

#include "cstring.h"

// The whole text of a window, however long: its length is asked first.
CString ReadWindowText(HWND hWnd);
