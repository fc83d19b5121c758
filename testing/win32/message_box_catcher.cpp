#include "testing/win32/message_box_catcher.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "testing/win32/thread_windows.h"

namespace {

constexpr int kMessageBoxTextId = 0xFFFF;

std::string ClassOf(HWND hWnd)
{
    char name[64] = {};
    ::GetClassNameA(hWnd, name, sizeof name);
    return name;
}

std::string TextOf(HWND hWnd)
{
    // WM_GETTEXT travels to other processes too.
    const LRESULT length = ::SendMessageA(hWnd, WM_GETTEXTLENGTH, 0, 0);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT copied = ::SendMessageA(hWnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

UINT IconOf(HWND box)
{
    struct Known {
        LPCSTR id;
        UINT style;
    };
    const Known known[] = {{IDI_EXCLAMATION, MB_ICONEXCLAMATION},
                           {IDI_HAND, MB_ICONHAND},
                           {IDI_QUESTION, MB_ICONQUESTION},
                           {IDI_ASTERISK, MB_ICONASTERISK}};
    for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if ((::GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON || ClassOf(child) != "Static")
            continue;
        const HICON shown = reinterpret_cast<HICON>(::SendMessageA(child, STM_GETICON, 0, 0));
        for (const Known& k : known) {
            if (shown != nullptr && shown == ::LoadIconA(nullptr, k.id))
                return k.style;
        }
    }
    return 0;
}

std::map<UINT_PTR, MessageBoxCatcher*>& Catchers()
{
    thread_local std::map<UINT_PTR, MessageBoxCatcher*> catchers;
    return catchers;
}

} // namespace

bool IsMessageBox(HWND hWnd)
{
    return ClassOf(hWnd) == "#32770" && ::GetDlgItem(hWnd, kMessageBoxTextId) != nullptr;
}

MessageBoxContent ReadMessageBox(HWND box)
{
    MessageBoxContent content;
    content.caption = TextOf(box);
    content.text = TextOf(::GetDlgItem(box, kMessageBoxTextId));
    content.icon = IconOf(box);
    for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const int id = ::GetDlgCtrlID(child);
        if (ClassOf(child) == "Button" && ::IsWindowVisible(child) && id >= IDOK && id <= IDCONTINUE)
            content.buttons.push_back(id);
    }
    content.owner = ::GetWindow(box, GW_OWNER);
    content.ownerEnabled = content.owner != nullptr && ::IsWindowEnabled(content.owner);
    return content;
}

void AnswerMessageBox(HWND box, int id)
{
    ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(box, id)));
}

MessageBoxCatcher::MessageBoxCatcher(int answer) : m_answer(answer), m_timer(::SetTimer(nullptr, 0, 10, &OnTick))
{
    Catchers()[m_timer] = this;
}

MessageBoxCatcher::~MessageBoxCatcher()
{
    ::KillTimer(nullptr, m_timer);
    Catchers().erase(m_timer);
}

void CALLBACK MessageBoxCatcher::OnTick(HWND, UINT, UINT_PTR timer, DWORD)
{
    const auto found = Catchers().find(timer);
    if (found != Catchers().end())
        found->second->Catch();
}

void MessageBoxCatcher::Catch()
{
    const std::vector<HWND> windows = ThreadTopLevelWindows();
    // A closed box's handle may come back for a new one.
    m_answered.erase(std::remove_if(m_answered.begin(), m_answered.end(), [](HWND h) { return !::IsWindow(h); }),
                     m_answered.end());
    for (HWND hWnd : windows) {
        if (!::IsWindowVisible(hWnd) || !IsMessageBox(hWnd))
            continue;
        if (std::find(m_answered.begin(), m_answered.end(), hWnd) != m_answered.end())
            continue;
        m_answered.push_back(hWnd);
        m_boxes.push_back(ReadMessageBox(hWnd));
        AnswerMessageBox(hWnd, m_answer);
    }
}
