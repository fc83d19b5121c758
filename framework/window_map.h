#pragma once

// The framework's own bookkeeping of window objects (see CWnd::FromHandle).

#include <windows.h>

class CWnd;

// False when the window already has an object.
bool MapWindowObject(HWND hWnd, CWnd* object);
void UnmapWindowObject(HWND hWnd);
// The object mapped to the window, else null.
CWnd* MappedWindowObject(HWND hWnd);
// An object that only names a window without one of its own, made on first
// use and kept until DeleteTemporaryWindowObjects.
CWnd* TemporaryWindowObject(HWND hWnd);
// Called by the outermost modal loop between messages, when no handler can
// still hold a temporary pointer.
void DeleteTemporaryWindowObjects();
