#pragma once

#include <windows.h>

#include "framework/cstring.h"

// The whole text of a window, however long: its length is asked first.
CString ReadWindowText(HWND hWnd);
