#include "stress/monkey/monkey.h"

#include <cstdio>
#include <deque>
#include <span>

#include "stress/common/seeded_random.h"
#include "stress/monkey/monkey_events.h"
#include "stress/monkey/posted_input.h"
#include "testing/e2e/remote_window.h"
#include "testing/stand_ins/recorded_file.h"
#include "testing/win32/message_box_catcher.h"
#include "testing/win32/thread_windows.h"
#include "testing/win32/wine_path.h"

namespace {

// How long the program may take over one event.
constexpr DWORD kEventLimitMs = 5000;
// Addresses reach the browser stand-in through Wine's launcher, a process
// of its own.
constexpr DWORD kBrowserLimitMs = 15000;
constexpr int kPingEvery = 50;
// The longest pasted text. Wine's edit field without horizontal scrolling
// (the Login field) spends time growing with the square of the pasted
// length on fitting it, so pastes there stay shorter.
constexpr int kPasteLimit = 3000;
constexpr int kLoginPasteLimit = 300;
constexpr std::size_t kEventsShownBeforeFailure = 10;

class Monkey {
public:
    Monkey(RunningProgram& program, std::uint64_t seed, const BrowserStandIn& browser, FakeHelpViewer& helpViewer,
           MonkeyTally& tally)
        : m_program(program), m_seed(seed), m_random(seed), m_browser(browser), m_helpViewer(helpViewer),
          m_tally(tally)
    {
    }

    std::string Run(int count)
    {
        for (m_index = 0; m_index < count; ++m_index) {
            const std::string failure = OneEvent();
            if (!failure.empty())
                return Failure(failure);
            ++m_tally.events;
            if ((m_index + 1) % kPingEvery == 0 && SendRemote(m_program.Dialog(), WM_NULL) == -1)
                return Failure("the dialog does not answer");
        }
        return {};
    }

private:
    std::string OneEvent()
    {
        m_closedBefore = m_closing;
        m_closing = false;
        m_linkClicked = false;
        m_helpAsked = false;
        const std::string what = Act();
        Remember(what);
        if (!WaitUntilHandled())
            return Ended();
        if (m_helpAsked) {
            if (!m_helpViewer.WaitForRequests(m_tally.helpRequests + 1, kEventLimitMs))
                return "F1 asked the help viewer for nothing";
            m_tally.helpRequests = m_helpViewer.Requests().size();
        }
        if (m_linkClicked) {
            if (!m_browser.WaitForAddress(kBrowserLimitMs))
                return "the link click opened nothing";
            ++m_tally.linksOpened;
        }
        return AnswerBoxes();
    }

    HWND MessageBoxWindow() const { return WaitForMessageBoxOf(m_program.ProcessId(), 0); }
    HWND AboutBox() const { return m_program.WaitForDialog("About mirrowin", 0); }

    // The window the user's input reaches: a message box, else the About
    // box, else the main dialog.
    HWND Top() const
    {
        if (const HWND box = MessageBoxWindow())
            return box;
        if (const HWND about = AboutBox())
            return about;
        return m_program.Dialog();
    }

    std::string Act()
    {
        for (;;) {
            const MonkeyEvent kind = PickWeighted(m_random, std::span<const WeightedEvent>(kMonkeyEvents)).kind;
            const std::string what = Try(kind);
            if (!what.empty())
                return what;
        }
    }

    // Performs an event of `kind`, or returns nothing when it cannot be made
    // now (the About command while the About box is open, say).
    std::string Try(MonkeyEvent kind)
    {
        const HWND top = Top();
        const bool mainOnTop = top == m_program.Dialog();
        HWND focus = RemoteFocus(m_program.Dialog());
        if (focus == nullptr)
            focus = top;
        switch (kind) {
        case MonkeyEvent::Character: {
            const char c = kTypedCharacters[m_random.Below(sizeof kTypedCharacters - 1)];
            ::PostMessageA(focus, WM_CHAR, static_cast<unsigned char>(c), 1);
            return "character " + std::to_string(static_cast<unsigned char>(c)) + " to " + ClassNameOf(focus);
        }
        case MonkeyEvent::Key: {
            const MonkeyKey& key = PickWeighted(m_random, std::span<const MonkeyKey>(kMonkeyKeys));
            PostKey(focus, key.key);
            m_closing = mainOnTop && (key.key == VK_ESCAPE || key.key == VK_RETURN || key.key == VK_SPACE);
            return std::string("key ") + key.name + " to " + ClassNameOf(focus);
        }
        case MonkeyEvent::Click: {
            int id = IDOK;
            if (mainOnTop)
                id = PickWeighted(m_random, std::span<const WeightedButton>(kMainDialogButtons)).id;
            const HWND button = ::GetDlgItem(top, id);
            if (button == nullptr)
                return {};
            ::PostMessageA(button, BM_CLICK, 0, 0);
            m_closing = mainOnTop && id == IDOK;
            return "click on button " + std::to_string(id) + (mainOnTop ? " of the main dialog" : " of a box");
        }
        case MonkeyEvent::ClickField: {
            if (!mainOnTop)
                return {};
            const int id = m_random.Pick(std::span<const int>(kMonkeyFields));
            HWND field = m_program.Control(id);
            if (ClassNameOf(field) == "ComboBox")
                field = ComboEdit(field);
            const SIZE size = ClientSize(field);
            PostClickAt(field, m_random.Between(0, size.cx > 0 ? size.cx - 1 : 0), size.cy / 2);
            return "click into field " + std::to_string(id);
        }
        case MonkeyEvent::SpinArrow: {
            if (!mainOnTop)
                return {};
            const HWND spin = m_program.Control(IDC_MAX_CHARS_SPIN);
            const SIZE size = ClientSize(spin);
            const bool up = m_random.Percent(50);
            PostClickAt(spin, size.cx / 2, up ? size.cy / 4 : size.cy * 3 / 4);
            return up ? "click on the up arrow" : "click on the down arrow";
        }
        case MonkeyEvent::PointerOverLink: {
            const HWND label = ::GetDlgItem(top, IDC_LINK);
            if (label == nullptr)
                return {};
            const SIZE size = ClientSize(label);
            const int x = m_random.Between(-20, size.cx + 20);
            const int y = m_random.Between(-10, size.cy + 10);
            PostPointerAt(label, x, y);
            return "pointer at " + std::to_string(x) + "," + std::to_string(y) + " of the link label";
        }
        case MonkeyEvent::LinkClick: {
            const HWND label = ::GetDlgItem(top, IDC_LINK);
            if (label == nullptr)
                return {};
            const SIZE size = ClientSize(label);
            ::DeleteFileA(m_openedMarker.c_str());
            PostClickAt(label, m_random.Between(0, size.cx - 1), size.cy / 2);
            m_linkClicked = true;
            return "click on the link label";
        }
        case MonkeyEvent::PasteText: {
            // As Ctrl+A, Ctrl+V would: the field takes what its limits let
            // it (the Login field only as much as fits its width).
            if (!mainOnTop)
                return {};
            const int id = m_random.Pick(std::span<const int>(kMonkeyFields));
            const std::string text = id == IDC_MAX_CHARS
                                         ? std::string(m_random.Pick(std::span<const char* const>(kMaxCharsTexts)))
                                         : RandomText(id == IDC_LOGIN ? kLoginPasteLimit : kPasteLimit);
            HWND field = m_program.Control(id);
            if (ClassNameOf(field) == "ComboBox")
                field = ComboEdit(field);
            SendRemote(field, EM_SETSEL, 0, -1);
            DWORD_PTR result = 0;
            ::SendMessageTimeoutA(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()),
                                  SMTO_ABORTIFHUNG, kEventLimitMs, &result);
            return "paste of " + std::to_string(text.size()) + " bytes into field " + std::to_string(id);
        }
        case MonkeyEvent::AboutCommand: {
            if (!mainOnTop || !::IsWindowEnabled(m_program.Dialog()))
                return {};
            ::PostMessageA(m_program.Dialog(), WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
            ++m_tally.aboutOpened;
            return "the About command of the system menu";
        }
        case MonkeyEvent::MinimiseOrRestore: {
            if (!mainOnTop)
                return {};
            const bool iconic = ::IsIconic(m_program.Dialog()) != FALSE;
            ::PostMessageA(m_program.Dialog(), WM_SYSCOMMAND, iconic ? SC_RESTORE : SC_MINIMIZE, 0);
            return iconic ? "restore" : "minimise";
        }
        case MonkeyEvent::HelpKey:
            // Typed for real (a posted key asks for no help), so it comes
            // after what was posted: the event waits for its request.
            if (top != m_program.Dialog() && top != AboutBox())
                return {};
            TypeKey(top, VK_F1);
            m_helpAsked = true;
            return "F1";
        case MonkeyEvent::CloseBox:
            if (!mainOnTop)
                return {};
            ::PostMessageA(m_program.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
            m_closing = true;
            return "the close box";
        }
        return {};
    }

    std::string RandomText(int longest)
    {
        const std::size_t length = m_random.Percent(5) ? m_random.Between(200, longest) : m_random.Between(0, 40);
        std::string text(length, ' ');
        for (char& c : text)
            c = kTypedCharacters[m_random.Below(sizeof kTypedCharacters - 1)];
        return text;
    }

    // Posts a marker behind the event (the hidden "&Help" button's pushed
    // state, which nothing else changes) and waits until the program has
    // taken it from its queue: then it has handled everything posted before.
    bool WaitUntilHandled()
    {
        const HWND marker = m_program.Control(IDC_HELP_BUTTON);
        m_marker = !m_marker;
        ::PostMessageA(marker, BM_SETSTATE, m_marker ? TRUE : FALSE, 0);
        const DWORD start = ::GetTickCount();
        while (::GetTickCount() - start < kEventLimitMs) {
            const LRESULT state = SendRemote(marker, BM_GETSTATE);
            if (state != -1 && ((state & BST_PUSHED) != 0) == m_marker)
                return true;
            if (!m_program.IsRunning())
                return false;
            PumpMessages(1);
        }
        return false;
    }

    // The program did not handle the event: it ended, or it hangs.
    std::string Ended()
    {
        const std::optional<DWORD> exitCode = m_program.WaitForExit(kEventLimitMs);
        if (!exitCode)
            return "the program did not handle it within " + std::to_string(kEventLimitMs) + " ms";
        if (*exitCode != 0 || !(m_closing || m_closedBefore)) {
            char code[16];
            std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(*exitCode));
            return std::string("the program ended with exit code ") + code;
        }
        ++m_tally.restarts;
        m_marker = false;
        return m_program.Start() ? std::string() : "the program did not start again";
    }

    // A box the event raised is answered at once, half the time; the other
    // half it is left to the next events.
    std::string AnswerBoxes()
    {
        const HWND box = MessageBoxWindow();
        if (box == nullptr)
            return {};
        const std::string text = ReadMessageBox(box).text;
        if (text != "Please enter an integer.")
            return "the program showed \"" + text + "\"";
        if (m_random.Percent(50))
            return {};
        AnswerMessageBox(box, IDOK);
        ++m_tally.boxesAnswered;
        if (!WaitUntil([&] { return !::IsWindow(box); }, kEventLimitMs))
            return "the message box did not close";
        return {};
    }

    void Remember(const std::string& what)
    {
        m_recent.push_back("event " + std::to_string(m_index) + ": " + what);
        if (m_recent.size() > kEventsShownBeforeFailure)
            m_recent.pop_front();
    }

    std::string Failure(const std::string& what) const
    {
        std::string text = "seed " + std::to_string(m_seed) + ", event " + std::to_string(m_index) + ": " + what +
                           "; the last events:";
        for (const std::string& event : m_recent)
            text += "\n  " + event;
        return text;
    }

    RunningProgram& m_program;
    std::uint64_t m_seed;
    SeededRandom m_random;
    const BrowserStandIn& m_browser;
    FakeHelpViewer& m_helpViewer;
    MonkeyTally& m_tally;
    int m_index = 0;
    bool m_marker = false;
    bool m_closing = false;
    // The event before closed the dialog: a close can end the program only
    // after the marker behind it was taken (seen once on a fresh machine:
    // the program ended during the next event).
    bool m_closedBefore = false;
    bool m_linkClicked = false;
    bool m_helpAsked = false;
    std::deque<std::string> m_recent;
    std::string m_openedMarker = WinePath(LINK_BROWSER_OPENED_FILE);
};

} // namespace

std::string RunMonkey(RunningProgram& program, std::uint64_t seed, int count, const BrowserStandIn& browser,
                      FakeHelpViewer& helpViewer, MonkeyTally& tally)
{
    return Monkey(program, seed, browser, helpViewer, tally).Run(count);
}
