// CDialog: templates, DoModal with its own modal loop (each queued message
// goes to PreTranslateMessage of its window's object and then of its
// parents' objects up to the main window; unless one of them consumes it,
// IsDialogMessage, then translation and dispatch), the owner rule, centring
// on open, and the answer to F1.

#include "framework/cdialog.h"

#include <cstdint>

#include "framework/app_base.h"
#include "framework/dialog_template_header.h"
#include "framework/help.h"
#include "framework/message_read_rule.h"
#include "framework/message_source.h"
#include "framework/window_map.h"

namespace {

// The dialog whose window CreateDialogIndirectParam is making on this thread.
CDialog*& DialogBeingCreated()
{
    thread_local CDialog* dialog = nullptr;
    return dialog;
}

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

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_MESSAGE(WM_HELP, HandleHelpRequest)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog() = default;

BOOL CDialog::InitModalIndirect(const DLGTEMPLATE* lpDialogTemplate, CWnd* pParentWnd)
{
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    m_nIDHelp = 0;
    return lpDialogTemplate != nullptr;
}

const DLGTEMPLATE* CDialog::FindTemplate(std::size_t* pSize) const
{
    if (m_lpDialogTemplate != nullptr) {
        // The caller vouches for a template in memory.
        *pSize = SIZE_MAX;
        return m_lpDialogTemplate;
    }
    const HINSTANCE module = AfxGetResourceHandle();
    const HRSRC resource = ::FindResourceA(module, MAKEINTRESOURCEA(m_nIDHelp), RT_DIALOG);
    if (resource == nullptr)
        return nullptr;
    const HGLOBAL loaded = ::LoadResource(module, resource);
    *pSize = ::SizeofResource(module, resource);
    return loaded != nullptr ? static_cast<const DLGTEMPLATE*>(::LockResource(loaded)) : nullptr;
}

HWND CDialog::ModalOwner() const
{
    HWND owner = nullptr;
    if (m_pParentWnd != nullptr && m_pParentWnd->m_hWnd != nullptr) {
        owner = m_pParentWnd->m_hWnd;
    } else if (const CWnd* mainWnd = AfxGetMainWnd(); mainWnd != nullptr && mainWnd != this) {
        owner = mainWnd->m_hWnd;
    }
    // A popup cannot be owned by a child window.
    while (owner != nullptr && (::GetWindowLongA(owner, GWL_STYLE) & WS_CHILD) != 0)
        owner = ::GetParent(owner);
    if (owner != nullptr && (m_pParentWnd == nullptr || m_pParentWnd->m_hWnd == nullptr))
        owner = ::GetLastActivePopup(owner);
    return owner;
}

INT_PTR CDialog::DoModal()
{
    std::size_t size = 0;
    const DLGTEMPLATE* dialogTemplate = FindTemplate(&size);
    const std::optional<DialogTemplateHeader> header =
        dialogTemplate != nullptr ? ReadDialogTemplateHeader(dialogTemplate, size) : std::nullopt;
    if (!header || m_hWnd != nullptr)
        return -1;
    m_bCentreOnOpen = OpensCentred(*header);
    m_bEndRequested = false;
    m_nModalResult = -1;

    const HWND owner = ModalOwner();
    const bool disabledOwner = owner != nullptr && ::IsWindowEnabled(owner);
    if (disabledOwner)
        ::EnableWindow(owner, FALSE);

    DialogBeingCreated() = this;
    const HWND created = ::CreateDialogIndirectParamA(AfxGetResourceHandle(), dialogTemplate, owner,
                                                      &FrameworkDialogProc, reinterpret_cast<LPARAM>(this));
    DialogBeingCreated() = nullptr;

    if (created != nullptr && created == m_hWnd)
        RunModalLoop();
    else if (created != nullptr)
        ::DestroyWindow(created);

    // Hide first and give the owner back its input, so that activation
    // returns to it rather than to some other program's window.
    if (m_hWnd != nullptr)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    if (disabledOwner)
        ::EnableWindow(owner, TRUE);
    if (owner != nullptr && m_hWnd != nullptr && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(owner);
    if (m_hWnd != nullptr)
        DestroyWindow();
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_bEndRequested = true;
    // Wakes the loop if it waits for a message.
    if (m_hWnd != nullptr)
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0);
}

int CDialog::RunModalLoop()
{
    const ViewUse loop;
    if (!m_bEndRequested && m_hWnd != nullptr && !::IsWindowVisible(m_hWnd))
        ::ShowWindow(m_hWnd, SW_SHOWNORMAL);

    MessageReadRule reads;
    while (!m_bEndRequested && m_hWnd != nullptr) {
        MSG msg;
        const MessageRead read = reads.Judge(GetLoopMessage(&msg));
        if (read == MessageRead::Skip)
            continue;
        if (read == MessageRead::Broken) {
            // Ends like a dialog that could not run; DoModal cleans up.
            m_nModalResult = -1;
            break;
        }
        if (read == MessageRead::Quit) {
            // Leave the quit request for the loop outside ours.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        const bool consumed = WalkPreTranslateChain(msg) || ::IsDialogMessageA(m_hWnd, &msg);
        if (!consumed) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        DeleteTemporaryWindowObjects();
    }
    return m_nModalResult;
}

bool CDialog::BindCreatedWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return false;
    if (!RouteMessagesHere()) {
        Detach();
        return false;
    }
    return true;
}

INT_PTR CALLBACK FrameworkDialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CDialog*& creating = DialogBeingCreated();
    if (creating == nullptr || CWnd::FromHandlePermanent(hWnd) != nullptr)
        return FALSE;
    CDialog* dialog = creating;
    creating = nullptr;
    if (!dialog->BindCreatedWindow(hWnd))
        return FALSE;
    // Bound while the dialog manager delivers WM_INITDIALOG itself: answer it
    // here, since it will not come round again.
    if (message == WM_INITDIALOG)
        return dialog->RouteMessage(message, wParam, lParam);
    return FALSE;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    RECT before;
    ::GetWindowRect(m_hWnd, &before);
    const BOOL focusFirstTabStop = OnInitDialog();
    // A dialog that placed itself in OnInitDialog stays where it put itself.
    RECT after;
    ::GetWindowRect(m_hWnd, &after);
    if (m_bCentreOnOpen && m_hWnd != nullptr && ::EqualRect(&before, &after))
        CenterWindow();
    return focusFirstTabStop;
}

LRESULT CDialog::HandleHelpRequest(WPARAM, LPARAM)
{
    if (IsHelpModifierDown())
        return TRUE;
    if (CWnd* mainWnd = AfxGetMainWnd(); mainWnd != nullptr && mainWnd->m_hWnd != nullptr)
        mainWnd->SendMessage(WM_COMMAND, ID_HELP, 0);
    return TRUE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode)
{
    if (CWnd::OnCmdMsg(nID, nCode))
        return TRUE;
    CAppBase* app = AfxGetAppBase();
    return nCode == 0 && app != nullptr && app->OnCmdMsg(nID, nCode);
}
