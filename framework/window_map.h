#pragma once

// The framework's one registry of this thread's windows (windows belong to
// the thread that created them, and so do their objects). For each window:
// its permanent object, the temporary view FromHandle hands out for it when
// it has none, and the procedure ours replaced in its chain. And the views
// themselves, with what tells when they may go.

#include <windows.h>

#include <memory>

class CWnd;

// Permanent objects: those a window was created, subclassed or attached
// through. False when the window already has an object.
bool MapWindowObject(HWND hWnd, CWnd* object);
// Forgets the window's object when it is `object`.
void UnmapWindowObject(HWND hWnd, const CWnd* object);
// The object mapped to the window, else null.
CWnd* MappedWindowObject(HWND hWnd);

// Temporary views, held here until DeleteWindowViews. The registry does not
// know what a view is: the file that makes them deletes them.
struct WindowViewDeleter {
    void operator()(CWnd* view) const;
};
using OwnedWindowView = std::unique_ptr<CWnd, WindowViewDeleter>;
// The view FromHandle handed out last for the window, else null.
CWnd* CurrentWindowView(HWND hWnd);
// Holds `view` and makes it the window's current view.
CWnd* KeepWindowView(HWND hWnd, OwnedWindowView view);
// Deletes every view, unless code of ours that may still hold one runs on
// this thread besides the caller (see ViewUse).
void DeleteWindowViews();

// While one lives, code of ours that may hold a temporary view runs on this
// thread: a message loop of ours (the caller of DeleteWindowViews), or a
// message handler.
class ViewUse {
public:
    ViewUse();
    ViewUse(const ViewUse&) = delete;
    ViewUse& operator=(const ViewUse&) = delete;
    ~ViewUse();
};

// Once our window procedure is in a window's chain it passes on to the
// procedure it replaced, with or without an object, until it leaves the
// chain (from the top only) or the window is destroyed.
void ChainWindowProc(HWND hWnd, WNDPROC replaced);
// The procedure ours replaced in the window's chain; null when ours is not
// in it.
WNDPROC ChainedWindowProc(HWND hWnd);
void UnchainWindowProc(HWND hWnd);
