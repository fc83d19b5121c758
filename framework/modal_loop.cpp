// The modal loop of DoModal: each queued message goes to PreTranslateMessage
// of its window's object and then of its parents' objects up to the main
// window; unless one of them consumes it, IsDialogMessage, then translation
// and dispatch.

#include "framework/cdialog.h"
#include "framework/cwinapp.h"
#include "framework/window_map.h"

namespace {

int& ModalLoopDepth()
{
    thread_local int depth = 0;
    return depth;
}

class LoopLevel {
public:
    LoopLevel() { ++ModalLoopDepth(); }
    LoopLevel(const LoopLevel&) = delete;
    LoopLevel& operator=(const LoopLevel&) = delete;
    ~LoopLevel() { --ModalLoopDepth(); }
    bool IsOutermost() const { return ModalLoopDepth() == 1; }
};

// GetParent gives a popup's owner, so the walk goes from a dialog's control
// to the dialog, then to the window that owns the dialog, and so on.
bool WalkPreTranslateChain(MSG& msg)
{
    const CWnd* mainWnd = AfxGetMainWnd();
    const HWND stop = mainWnd != nullptr ? mainWnd->m_hWnd : nullptr;
    for (HWND hWnd = msg.hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        if (CWnd* window = CWnd::FromHandlePermanent(hWnd)) {
            try {
                if (window->PreTranslateMessage(&msg))
                    return true;
            } catch (...) {
                // A failing filter consumes nothing.
            }
        }
        if (hWnd == stop)
            break;
    }
    return false;
}

} // namespace

int CDialog::RunModalLoop()
{
    const LoopLevel level;
    if (!m_bEndRequested && m_hWnd != nullptr && !::IsWindowVisible(m_hWnd))
        ::ShowWindow(m_hWnd, SW_SHOWNORMAL);

    while (!m_bEndRequested && m_hWnd != nullptr) {
        MSG msg;
        const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        // A message the system failed to hand over (Wine does this with a
        // text too large to carry between processes) is lost; the dialog
        // goes on with the next one.
        if (got == -1)
            continue;
        if (got == 0) {
            // Leave the quit request for the loop outside ours.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        const bool consumed = WalkPreTranslateChain(msg) || ::IsDialogMessageA(m_hWnd, &msg);
        if (!consumed) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (level.IsOutermost())
            DeleteTemporaryWindowObjects();
    }
    return m_nModalResult;
}
