#pragma once

// Mouse input posted to a window of another process, the way the system
// queues it.

#include <windows.h>

// A click (button down and up) at `x`, `y` of the window's client area.
void PostClickAt(HWND hWnd, int x, int y);
// The pointer moved to `x`, `y` (which may lie outside the client area).
void PostPointerAt(HWND hWnd, int x, int y);
SIZE ClientSize(HWND hWnd);
