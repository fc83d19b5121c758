#pragma once

// Reading and driving windows of another process, with bounded waits. Every
// call that waits for the other process gives up after a limit instead of
// hanging the test.

#include <windows.h>

#include <functional>
#include <string>

// How long one message to the other process may take.
constexpr UINT kSendLimitMs = 5000;

// WM_GETTEXT and WM_SETTEXT, which the system carries between processes.
std::string RemoteText(HWND hWnd);
bool SetRemoteText(HWND hWnd, const std::string& text);
// A message whose parameters hold no pointers; its result, or -1 when the
// other process did not answer in time.
LRESULT SendRemote(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

std::string ClassNameOf(HWND hWnd);
DWORD StyleOf(HWND hWnd);
DWORD ExStyleOf(HWND hWnd);
// The window's rectangle in the client coordinates of `parent`.
RECT RectIn(HWND hWnd, HWND parent);

// The focus window of the thread that owns `anyWindowOfThread`.
HWND RemoteFocus(HWND anyWindowOfThread);
// The control of `dialog` that holds the focus (for a combo box, the box
// itself rather than its edit field), or null.
HWND FocusedControl(HWND dialog);
// The edit field inside a drop-down combo box (the window keys go to).
HWND ComboEdit(HWND combo);

// Posts a key press (down, up) to `hWnd`: it goes through the other
// program's message loop as typing would.
void PostKey(HWND hWnd, UINT virtualKey);
// Real key strokes for the foreground window; `modifier` (0 for none) is held
// down around `virtualKey`. Makes `target` the foreground window first.
void TypeKey(HWND target, UINT virtualKey, UINT modifier = 0);

// Polls `condition` every 10 ms until it holds or `timeoutMs` passes.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000);

// A visible message box of the process `processId`, or null after `timeoutMs`.
HWND WaitForMessageBoxOf(DWORD processId, DWORD timeoutMs = 5000);
