#pragma once

#include <windows.h>

#include <vector>

// The top-level windows of the calling thread (dialogs, message boxes,
// tooltips), in z-order.
std::vector<HWND> ThreadTopLevelWindows();
