#pragma once

#include <windows.h>

#include <vector>

// The top-level windows of the calling thread (dialogs, message boxes,
// tooltips), in z-order.
std::vector<HWND> ThreadTopLevelWindows();

// Waits up to `ms` for a message to the calling thread, then handles every
// one queued: windows of this thread (a stand-in's, say) answer meanwhile.
void PumpMessages(DWORD ms);
