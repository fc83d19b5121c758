// Message maps on real windows: the class's entry, else the base class's,
// else Default(); reflection of a control's notifications and colour
// requests; commands going on to the application object; exceptions stopped
// at the window procedure.

#include <stdexcept>
#include <string>

#include "testing/win32/win_test.h"

namespace {

constexpr int IDC_PLAIN_EDIT = 1101;
constexpr int IDC_FILTER_EDIT = 1102;
constexpr int IDC_STRICT_EDIT = 1103;
constexpr int IDC_COUNTING_EDIT = 1104;
constexpr int IDC_CLICK_LABEL = 1105;
constexpr int IDC_PLAIN_LABEL = 1106;
constexpr int IDC_COLOUR_LABEL = 1107;
constexpr int IDC_SHY_LABEL = 1108;
constexpr UINT WM_THROWING = WM_APP + 1;
constexpr UINT kDialogCommand = 0xE7F1;

// Drops 'x'; every other character gets the edit control's own handling.
class FilterEdit : public CEdit {
protected:
    DECLARE_MESSAGE_MAP()
    LRESULT OnChar(WPARAM wParam, LPARAM)
    {
        return wParam == 'x' ? 0 : Default();
    }
};
BEGIN_MESSAGE_MAP(FilterEdit, CEdit)
    ON_MESSAGE(WM_CHAR, OnChar)
END_MESSAGE_MAP()

// Its own WM_CHAR entry comes before the base class's: drops 'y' instead.
class StrictEdit : public FilterEdit {
protected:
    DECLARE_MESSAGE_MAP()
    LRESULT OnCharStrict(WPARAM wParam, LPARAM)
    {
        return wParam == 'y' ? 0 : Default();
    }
};
BEGIN_MESSAGE_MAP(StrictEdit, FilterEdit)
    ON_MESSAGE(WM_CHAR, OnCharStrict)
END_MESSAGE_MAP()

// No WM_CHAR entry of its own: the base class's applies.
class CountingEdit : public FilterEdit {
public:
    int m_nKeyDowns = 0;

protected:
    DECLARE_MESSAGE_MAP()
    LRESULT OnKeyDown(WPARAM, LPARAM)
    {
        ++m_nKeyDowns;
        return Default();
    }
};
BEGIN_MESSAGE_MAP(CountingEdit, FilterEdit)
    ON_MESSAGE(WM_KEYDOWN, OnKeyDown)
END_MESSAGE_MAP()

class ClickLabel : public CStatic {
public:
    int m_nClicks = 0;

protected:
    DECLARE_MESSAGE_MAP()
    void OnClicked() { ++m_nClicks; }
};
BEGIN_MESSAGE_MAP(ClickLabel, CStatic)
    ON_CONTROL_REFLECT(STN_CLICKED, OnClicked)
END_MESSAGE_MAP()

constexpr COLORREF kLabelText = RGB(1, 2, 3);
constexpr COLORREF kLabelBackground = RGB(255, 0, 0);

class ColourLabel : public CStatic {
public:
    CBrush m_brush{kLabelBackground};
    bool m_bAnswer = true;
    int m_nRequests = 0;

protected:
    DECLARE_MESSAGE_MAP()
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor)
    {
        ++m_nRequests;
        EXPECT_EQ(nCtlColor, static_cast<UINT>(CTLCOLOR_STATIC));
        if (!m_bAnswer)
            return nullptr;
        pDC->SetTextColor(kLabelText);
        pDC->SetBkMode(TRANSPARENT);
        return m_brush;
    }
};
BEGIN_MESSAGE_MAP(ColourLabel, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class MapDialog : public CDialog {
public:
    explicit MapDialog(DialogTemplate& t) { InitModalIndirect(t.Get()); }

    FilterEdit m_editFilter;
    StrictEdit m_editStrict;
    CountingEdit m_editCounting;
    ClickLabel m_labelClick;
    ColourLabel m_labelColour;
    ColourLabel m_labelShy;
    int m_nDialogSawClick = 0;
    int m_nDialogSawDoubleClick = 0;
    int m_nPlainClicks = 0;
    int m_nDialogCommands = 0;
    int m_nCtlColorRequests = 0;
    HWND m_hWndCtlColorFor = nullptr;

    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_FILTER_EDIT, m_editFilter);
        DDX_Control(pDX, IDC_STRICT_EDIT, m_editStrict);
        DDX_Control(pDX, IDC_COUNTING_EDIT, m_editCounting);
        DDX_Control(pDX, IDC_CLICK_LABEL, m_labelClick);
        DDX_Control(pDX, IDC_COLOUR_LABEL, m_labelColour);
        DDX_Control(pDX, IDC_SHY_LABEL, m_labelShy);
    }

protected:
    DECLARE_MESSAGE_MAP()
    void OnLabelClicked() { ++m_nDialogSawClick; }
    void OnLabelDoubleClicked() { ++m_nDialogSawDoubleClick; }
    void OnPlainClicked() { ++m_nPlainClicks; }
    void OnDialogCommand() { ++m_nDialogCommands; }
    HBRUSH OnCtlColor(CDC*, CWnd* pWnd, UINT)
    {
        ++m_nCtlColorRequests;
        m_hWndCtlColorFor = pWnd->GetSafeHwnd();
        return reinterpret_cast<HBRUSH>(Default());
    }
    LRESULT OnThrowing(WPARAM, LPARAM) { throw std::runtime_error("handler failed"); }
};
BEGIN_MESSAGE_MAP(MapDialog, CDialog)
    ON_STN_CLICKED(IDC_CLICK_LABEL, OnLabelClicked)
    ON_CONTROL(STN_DBLCLK, IDC_CLICK_LABEL, OnLabelDoubleClicked)
    ON_STN_CLICKED(IDC_PLAIN_LABEL, OnPlainClicked)
    ON_COMMAND(kDialogCommand, OnDialogCommand)
    ON_WM_CTLCOLOR()
    ON_MESSAGE(WM_THROWING, OnThrowing)
END_MESSAGE_MAP()

DialogTemplate MapTemplate()
{
    DialogTemplate t("Maps", 200, 140);
    t.Edit(IDC_PLAIN_EDIT, 5, 5, 90, 12)
        .Edit(IDC_FILTER_EDIT, 5, 20, 90, 12)
        .Edit(IDC_STRICT_EDIT, 5, 35, 90, 12)
        .Edit(IDC_COUNTING_EDIT, 5, 50, 90, 12)
        .Static(IDC_CLICK_LABEL, "click me", 105, 5, 80, 10, SS_LEFT | SS_NOTIFY)
        .Static(IDC_PLAIN_LABEL, "plain", 105, 20, 80, 10, SS_LEFT | SS_NOTIFY)
        .Static(IDC_COLOUR_LABEL, "red", 105, 35, 80, 20, SS_LEFT)
        .Static(IDC_SHY_LABEL, "shy", 105, 60, 80, 10, SS_LEFT)
        .Button(IDOK, "OK", 145, 120, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP);
    return t;
}

std::string Text(HWND dialog, int id)
{
    return ReadWindowText(::GetDlgItem(dialog, id)).str();
}

using MessageMaps = WindowTest;

TEST_F(MessageMaps, TheClosestEntryAlongTheChainHandlesTheMessageElseDefault)
{
    struct Case {
        int id;
        const char* expected;
        const char* why;
    };
    const Case cases[] = {
        {IDC_PLAIN_EDIT, "axyb", "no object: the control's own procedure"},
        {IDC_FILTER_EDIT, "ayb", "the class's entry, Default() for the rest"},
        {IDC_STRICT_EDIT, "axb", "the derived class's entry wins over the base's"},
        {IDC_COUNTING_EDIT, "ayb", "no entry of its own: the base class's"},
    };
    DialogTemplate t = MapTemplate();
    MapDialog dlg(t);
    RunModal(dlg, {[&] {
        for (const Case& c : cases) {
            const HWND edit = ::GetDlgItem(dlg.m_hWnd, c.id);
            for (char ch : std::string("axyb"))
                ::SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(ch), 1);
            EXPECT_EQ(Text(dlg.m_hWnd, c.id), c.expected) << c.why;
        }
        ::SendMessageA(dlg.m_editCounting.m_hWnd, WM_KEYDOWN, VK_END, 1);
        EXPECT_EQ(dlg.m_editCounting.m_nKeyDowns, 1) << "the derived class's own entries still apply";
        dlg.EndDialog(IDOK);
    }});
}

TEST_F(MessageMaps, AControlsNotificationReachesItsOwnObjectFirstAndStopsThereWhenHandled)
{
    DialogTemplate t = MapTemplate();
    MapDialog dlg(t);
    RunModal(dlg, {[&] {
        // A real click: the static control itself sends STN_CLICKED.
        for (int id : {IDC_CLICK_LABEL, IDC_PLAIN_LABEL}) {
            const HWND label = ::GetDlgItem(dlg.m_hWnd, id);
            ::SendMessageA(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
            ::SendMessageA(label, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        }
        EXPECT_EQ(dlg.m_labelClick.m_nClicks, 1) << "reflected to the label's object";
        EXPECT_EQ(dlg.m_nDialogSawClick, 0) << "handled by the label: the dialog's entry does not run";
        EXPECT_EQ(dlg.m_nPlainClicks, 1) << "a label without an object: the dialog's entry";

        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CLICK_LABEL, STN_DBLCLK),
                        reinterpret_cast<LPARAM>(dlg.m_labelClick.m_hWnd));
        EXPECT_EQ(dlg.m_nDialogSawDoubleClick, 1) << "a notification the label does not handle goes to the dialog";
        dlg.EndDialog(IDOK);
    }});
}

TEST_F(MessageMaps, AColourRequestGoesToTheControlFirstAndItsBrushAndColoursAreUsed)
{
    DialogTemplate t = MapTemplate();
    MapDialog dlg(t);
    RunModal(dlg, {[&] {
        const HDC dc = ::CreateCompatibleDC(nullptr);
        const int dialogRequestsBefore = dlg.m_nCtlColorRequests;
        const LRESULT brush = dlg.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                              reinterpret_cast<LPARAM>(dlg.m_labelColour.m_hWnd));
        EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), static_cast<HBRUSH>(dlg.m_labelColour.m_brush));
        EXPECT_EQ(::GetTextColor(dc), kLabelText);
        EXPECT_EQ(::GetBkMode(dc), TRANSPARENT);
        EXPECT_EQ(dlg.m_nCtlColorRequests, dialogRequestsBefore)
            << "answered by the control: the dialog's handler does not run";

        dlg.m_labelShy.m_bAnswer = false;
        const int shyRequestsBefore = dlg.m_labelShy.m_nRequests;
        dlg.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                        reinterpret_cast<LPARAM>(dlg.m_labelShy.m_hWnd));
        EXPECT_EQ(dlg.m_labelShy.m_nRequests, shyRequestsBefore + 1);
        EXPECT_EQ(dlg.m_nCtlColorRequests, dialogRequestsBefore + 1)
            << "a null brush from the control leaves it to the dialog";
        EXPECT_EQ(dlg.m_hWndCtlColorFor, dlg.m_labelShy.m_hWnd);
        ::DeleteDC(dc);

        // And on screen: the label paints its background with the brush.
        ::RedrawWindow(dlg.m_labelColour.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        RECT client;
        ::GetClientRect(dlg.m_labelColour.m_hWnd, &client);
        const HDC screen = ::GetDC(dlg.m_labelColour.m_hWnd);
        EXPECT_EQ(::GetPixel(screen, client.right - 2, client.bottom - 2), kLabelBackground);
        ::ReleaseDC(dlg.m_labelColour.m_hWnd, screen);
        dlg.EndDialog(IDOK);
    }});
}

TEST_F(MessageMaps, CommandsNoWindowHandlesGoOnToTheApplicationObject)
{
    DialogTemplate t = MapTemplate();
    MapDialog dlg(t);
    const int before = App().m_nTestCommands;
    RunModal(dlg, {[&] {
        dlg.SendMessage(WM_COMMAND, kTestAppCommand);
        dlg.SendMessage(WM_COMMAND, kDialogCommand);
        dlg.EndDialog(IDOK);
    }});
    EXPECT_EQ(App().m_nTestCommands, before + 1);
    EXPECT_EQ(dlg.m_nDialogCommands, 1) << "a command the dialog handles stays there";
}

TEST_F(MessageMaps, AnExceptionInAHandlerDoesNotLeaveTheWindowProcedure)
{
    DialogTemplate t = MapTemplate();
    MapDialog dlg(t);
    LRESULT result = -1;
    RunModal(dlg, {[&] {
        result = dlg.SendMessage(WM_THROWING);
        EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
        dlg.EndDialog(IDOK);
    }});
    EXPECT_EQ(result, 0);
}

} // namespace

namespace {

// Every handler signature of message_map_entries.h, recording what its
// thunk decoded.
class DecodingDialog : public CDialog {
public:
    explicit DecodingDialog(DialogTemplate& t) { InitModalIndirect(t.Get()); }

    int m_nPaints = 0;
    UINT m_nSysCommand = 0;
    LPARAM m_sysCommandParam = 0;
    HWND m_hWndSetCursor = nullptr;
    UINT m_nHitTest = 0;
    UINT m_nMouseMessage = 0;
    UINT m_nMouseFlags = 0;
    CPoint m_point;
    HCURSOR m_hDragIcon = ::LoadCursorA(nullptr, IDC_HAND);

protected:
    DECLARE_MESSAGE_MAP()
    void OnPaint()
    {
        CPaintDC dc(this);
        ++m_nPaints;
    }
    void OnSysCommand(UINT nID, LPARAM lParam)
    {
        m_nSysCommand = nID;
        m_sysCommandParam = lParam;
    }
    HCURSOR OnQueryDragIcon() { return m_hDragIcon; }
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
    {
        m_hWndSetCursor = pWnd->GetSafeHwnd();
        m_nHitTest = nHitTest;
        m_nMouseMessage = message;
        return FALSE;
    }
    void OnMouseMove(UINT nFlags, CPoint point)
    {
        m_nMouseFlags = nFlags;
        m_point = point;
    }
};
BEGIN_MESSAGE_MAP(DecodingDialog, CDialog)
    ON_WM_PAINT()
    ON_WM_SYSCOMMAND()
    ON_WM_QUERYDRAGICON()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

TEST_F(MessageMaps, EachEntryDecodesItsMessagesParametersForItsHandler)
{
    DialogTemplate t = MapTemplate();
    DecodingDialog dlg(t);
    RunModal(dlg, {[&] {
        const HWND edit = ::GetDlgItem(dlg.m_hWnd, IDC_PLAIN_EDIT);

        dlg.SendMessage(WM_SYSCOMMAND, 0x0010 | 0x3, 0x00450023);
        EXPECT_EQ(dlg.m_nSysCommand, 0x0013u) << "the command id comes whole: the handler masks it";
        EXPECT_EQ(dlg.m_sysCommandParam, 0x00450023);

        const LRESULT setCursor =
            dlg.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(edit), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(setCursor, FALSE) << "the handler's answer, with no default processing";
        EXPECT_EQ(dlg.m_hWndSetCursor, edit);
        EXPECT_EQ(dlg.m_nHitTest, static_cast<UINT>(HTCLIENT));
        EXPECT_EQ(dlg.m_nMouseMessage, static_cast<UINT>(WM_MOUSEMOVE));

        dlg.SendMessage(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-3, 7));
        EXPECT_EQ(dlg.m_nMouseFlags, static_cast<UINT>(MK_LBUTTON | MK_SHIFT));
        EXPECT_EQ(dlg.m_point.x, -3) << "client coordinates are signed";
        EXPECT_EQ(dlg.m_point.y, 7);

        EXPECT_EQ(reinterpret_cast<HCURSOR>(dlg.SendMessage(WM_QUERYDRAGICON)), dlg.m_hDragIcon);

        const int paintsBefore = dlg.m_nPaints;
        dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_GT(dlg.m_nPaints, paintsBefore);
        dlg.EndDialog(IDOK);
    }});
}

} // namespace
