#pragma once

// Mouse input posted to a window of another process, the way the system
// queues it, and handling this thread's own messages while waiting.

#include <windows.h>

// A click (button down and up) at `x`, `y` of the window's client area.
void PostClickAt(HWND hWnd, int x, int y);
// The pointer moved to `x`, `y` (which may lie outside the client area).
void PostPointerAt(HWND hWnd, int x, int y);
SIZE ClientSize(HWND hWnd);
// Handles this thread's messages for up to `ms`: windows of this thread (a
// help viewer's stand-in) may be asked things meanwhile.
void Pump(DWORD ms);
