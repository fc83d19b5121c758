// The layout of both dialogs in the real program, against the tables of the
// dialog templates: every control's id, class, style, text and rectangle in
// dialog units, the tab order and first focus, the caption and placement.
// Dialog units become pixels through a dialog of the same font made here.

#include <vector>

#include "app/resource.h"
#include "testing/e2e/remote_window.h"
#include "testing/e2e/running_program.h"
#include "testing/e2e/template_tables.h"
#include "testing/win32/win_test.h"

namespace {

// Where a control deviates from its template rectangle on purpose.
enum class Fit {
    Exact,
    ComboBox,   // the height in the template includes the dropped-down list
    SpinBuddy,  // narrowed by the up-down control placed against its right edge
    UpDown,     // placed against its buddy's right edge, as tall as the buddy
    Etched,     // an etched line, which the system draws with an edge of its own
    LinkLabel,  // fitted to its text in its underlined font, keeping its alignment and vertical centre
};

Fit FitOf(const ControlRow& row)
{
    if ((row.style & SS_TYPEMASK) == SS_ETCHEDHORZ && std::string(row.className) == "Static")
        return Fit::Etched;
    switch (row.id) {
    case IDC_LINK:
        return Fit::LinkLabel;
    case IDC_KEY_PHRASE:
    case IDC_OTHER_INFO:
    case IDC_LOGIN:
        return Fit::ComboBox;
    case IDC_MAX_CHARS:
        return Fit::SpinBuddy;
    case IDC_MAX_CHARS_SPIN:
        return Fit::UpDown;
    default:
        return Fit::Exact;
    }
}

// Dialog units of the templates' font (8-point "MS Sans Serif") to pixels.
class UnitMapper {
public:
    UnitMapper() : m_template("units", 10, 10)
    {
        m_dialog = ::CreateDialogIndirectParamA(::GetModuleHandleA(nullptr), m_template.Get(), nullptr, &Proc, 0);
    }
    UnitMapper(const UnitMapper&) = delete;
    UnitMapper& operator=(const UnitMapper&) = delete;
    ~UnitMapper() { ::DestroyWindow(m_dialog); }

    // As the dialog manager places a control: position and size are mapped
    // each on its own, so the far edge can differ by one from mapping it.
    RECT Pixels(short x, short y, short cx, short cy) const
    {
        RECT origin{x, y, 0, 0};
        RECT size{cx, cy, 0, 0};
        ::MapDialogRect(m_dialog, &origin);
        ::MapDialogRect(m_dialog, &size);
        return {origin.left, origin.top, origin.left + size.left, origin.top + size.top};
    }

    // The size of `text` in the dialog's font, underlined as the link label
    // draws it.
    SIZE UnderlinedTextSize(const char* text) const
    {
        LOGFONTA lf{};
        ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(m_dialog, WM_GETFONT, 0, 0)), sizeof lf, &lf);
        lf.lfUnderline = TRUE;
        const HFONT font = ::CreateFontIndirectA(&lf);
        const HDC dc = ::GetDC(m_dialog);
        const HGDIOBJ old = ::SelectObject(dc, font);
        SIZE size{};
        ::GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
        ::SelectObject(dc, old);
        ::ReleaseDC(m_dialog, dc);
        ::DeleteObject(font);
        return size;
    }

private:
    static INT_PTR CALLBACK Proc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
    DialogTemplate m_template;
    HWND m_dialog = nullptr;
};

// What the system makes of a template's styles once the control exists: an
// edit field turns its WS_BORDER into a sunken client edge, and a combo box
// hands WS_VSCROLL to its list. (The template's own bits are checked in the
// resource tests.)
struct LiveStyle {
    DWORD style;
    DWORD exStyle;
};

LiveStyle LiveStyleOf(const ControlRow& row)
{
    LiveStyle live{WS_CHILD | (row.hidden ? 0u : static_cast<DWORD>(WS_VISIBLE)) | row.style, 0};
    const std::string className = row.className;
    if (className == "Edit" && (live.style & WS_BORDER) != 0) {
        live.style &= ~WS_BORDER;
        live.exStyle |= WS_EX_CLIENTEDGE;
    }
    if (className == "ComboBox")
        live.style &= ~WS_VSCROLL;
    // The link label asks for its clicks.
    if (row.id == IDC_LINK)
        live.style |= SS_NOTIFY;
    return live;
}

std::vector<HWND> ChildrenInZOrder(HWND dialog)
{
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

std::string Describe(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

void ExpectControls(HWND dialog, const ControlRow* rows, std::size_t count)
{
    const UnitMapper units;
    const std::vector<HWND> children = ChildrenInZOrder(dialog);
    ASSERT_EQ(children.size(), count) << "controls in the dialog";
    for (std::size_t i = 0; i < count; ++i) {
        const ControlRow& row = rows[i];
        const HWND control = children[i];
        const std::string what = "control #" + std::to_string(i + 1) + " \"" + row.text + "\"";
        EXPECT_EQ(::GetDlgCtrlID(control), row.id) << what;
        EXPECT_EQ(ClassNameOf(control), row.className) << what;
        const LiveStyle live = LiveStyleOf(row);
        EXPECT_EQ(StyleOf(control), live.style) << what << ": style " << std::hex << StyleOf(control) << ", expected "
                                                << live.style;
        EXPECT_EQ(ExStyleOf(control) & WS_EX_CLIENTEDGE, live.exStyle & WS_EX_CLIENTEDGE) << what;
        EXPECT_EQ(::IsWindowVisible(control) != FALSE, !row.hidden) << what;
        // Max Chars shows the loaded setting (8 on a first run).
        EXPECT_EQ(RemoteText(control), row.id == IDC_MAX_CHARS ? "8" : row.text) << what;

        const RECT expected = units.Pixels(row.x, row.y, row.cx, row.cy);
        const RECT got = RectIn(control, dialog);
        switch (FitOf(row)) {
        case Fit::Exact:
            EXPECT_TRUE(::EqualRect(&got, &expected)) << what << ": " << Describe(got) << ", expected "
                                                      << Describe(expected);
            break;
        case Fit::ComboBox:
            EXPECT_EQ(got.left, expected.left) << what;
            EXPECT_EQ(got.top, expected.top) << what;
            EXPECT_EQ(got.right, expected.right) << what;
            EXPECT_LT(got.bottom, expected.bottom) << what << ": the closed box is shorter than box and list";
            break;
        case Fit::LinkLabel: {
            const SIZE text = units.UnderlinedTextSize(row.text);
            const LONG width = expected.right - expected.left;
            const LONG height = expected.bottom - expected.top;
            // Centring moves both sides in by the same whole number of pixels.
            const bool centred = (row.style & SS_CENTER) != 0;
            const LONG inset = (width - text.cx) / 2;
            const LONG left = centred ? expected.left + inset : expected.left;
            const LONG right = centred ? expected.right - inset : expected.left + text.cx;
            const LONG rise = (height - text.cy) / 2;
            const RECT fitted{left, expected.top + rise, right, expected.bottom - rise};
            EXPECT_TRUE(::EqualRect(&got, &fitted)) << what << ": " << Describe(got) << ", expected "
                                                    << Describe(fitted) << " (text " << text.cx << "x" << text.cy
                                                    << ")";
            break;
        }
        case Fit::Etched:
            EXPECT_EQ(got.left, expected.left) << what;
            EXPECT_EQ(got.top, expected.top) << what;
            EXPECT_EQ(got.bottom - got.top, 2) << what << ": two pixels of edge";
            EXPECT_LE(std::abs((got.right - got.left) - (expected.right - expected.left)), 2) << what;
            break;
        // The arrows overlap the field's sunken border by up to its 2 pixels.
        case Fit::SpinBuddy: {
            const RECT spin = RectIn(::GetDlgItem(dialog, IDC_MAX_CHARS_SPIN), dialog);
            EXPECT_EQ(got.left, expected.left) << what;
            EXPECT_EQ(got.top, expected.top) << what;
            EXPECT_EQ(got.bottom, expected.bottom) << what;
            EXPECT_LE(std::abs(got.right - spin.left), 2) << what << ": ends where the arrows begin";
            EXPECT_LT(got.right, expected.right) << what << ": narrowed";
            break;
        }
        case Fit::UpDown: {
            const RECT field = units.Pixels(57, 153, 30, 13);
            EXPECT_LE(got.right, field.right) << what << ": against the right edge of Max Chars";
            EXPECT_GE(got.right, field.right - 2) << what << ": against the right edge of Max Chars";
            EXPECT_EQ(got.top, field.top) << what << ": as tall as Max Chars";
            EXPECT_EQ(got.bottom, field.bottom) << what << ": as tall as Max Chars";
            EXPECT_LE(std::abs((got.right - got.left) - (expected.right - expected.left)), 2) << what
                                                                                            << ": its own width";
            break;
        }
        }
    }
}

POINT Centre(const RECT& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

RECT WindowRect(HWND hWnd)
{
    RECT r{};
    ::GetWindowRect(hWnd, &r);
    return r;
}

// Tab from the focused control, `count` times; the ids focused in turn.
std::vector<int> TabOrder(HWND dialog, std::size_t count)
{
    std::vector<int> order;
    HWND focused = FocusedControl(dialog);
    order.push_back(::GetDlgCtrlID(focused));
    for (std::size_t i = 1; i < count; ++i) {
        PostKey(RemoteFocus(dialog), VK_TAB);
        const HWND before = focused;
        WaitUntil([&] { return (focused = FocusedControl(dialog)) != before; }, 2000);
        order.push_back(::GetDlgCtrlID(focused));
    }
    return order;
}

using Layout = WindowTest;

TEST_F(Layout, TheMainDialogIsItsTemplateCentredOnTheScreen)
{
    RunningProgram program("layout_main");
    ASSERT_TRUE(program.Start());
    const HWND dialog = program.Dialog();

    EXPECT_EQ(RemoteText(dialog), kMainDialog.caption);
    const DWORD style = StyleOf(dialog);
    EXPECT_EQ(style & kMainDialog.style, kMainDialog.style) << std::hex << style;
    EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0u) << "no maximise box, no sizing border";
    EXPECT_NE(ExStyleOf(dialog) & WS_EX_APPWINDOW, 0u) << "a taskbar button of its own";

    const UnitMapper units;
    RECT client{};
    ::GetClientRect(dialog, &client);
    const RECT size = units.Pixels(0, 0, kMainDialog.cx, kMainDialog.cy);
    EXPECT_EQ(client.right, size.right) << "client width of 209 units";
    EXPECT_EQ(client.bottom, size.bottom) << "client height of 218 units";

    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const POINT centre = Centre(WindowRect(dialog));
    EXPECT_LE(std::abs(centre.x - Centre(work).x), 1) << "centred across the screen";
    EXPECT_LE(std::abs(centre.y - Centre(work).y), 1) << "centred down the screen";

    ExpectControls(dialog, kMainControls, std::size(kMainControls));

    const std::vector<int> expectedOrder = {IDC_KEY_PHRASE, IDC_OTHER_INFO,      IDC_LOGIN, IDC_PASSWORD,  IDC_MAX_CHARS,
                                            IDC_ALLOW_DIGITS, IDC_CREATE_PASSWORD, IDOK,      IDC_KEY_PHRASE};
    EXPECT_EQ(TabOrder(dialog, expectedOrder.size()), expectedOrder) << "first focus, then the tab order, round";
}

TEST_F(Layout, TheAboutBoxIsItsTemplateCentredOverTheMainDialogTheSameEachTime)
{
    RunningProgram program("layout_about");
    ASSERT_TRUE(program.Start());
    const HWND dialog = program.Dialog();
    program.SetText(IDC_KEY_PHRASE, "kept while the box is open");

    RECT first{};
    for (int opening = 0; opening < 2; ++opening) {
        ::PostMessageA(dialog, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
        const HWND about = program.WaitForDialog("About mirrowin");
        ASSERT_NE(about, nullptr) << "opening " << opening;
        EXPECT_FALSE(::IsWindowEnabled(dialog)) << "the main dialog is disabled while the box is open";
        EXPECT_EQ(::GetWindow(about, GW_OWNER), dialog);

        const DWORD style = StyleOf(about);
        const DWORD expectedStyle = kAboutDialog.style | WS_VISIBLE; // the modal loop shows it
        EXPECT_EQ(style & expectedStyle, expectedStyle) << std::hex << style;
        EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0u);
        EXPECT_EQ(ExStyleOf(about) & WS_EX_APPWINDOW, 0u);
        EXPECT_NE(ExStyleOf(::GetDlgItem(about, IDC_TITLE)) & WS_EX_TRANSPARENT, 0u) << "the title is transparent";

        const POINT centre = Centre(WindowRect(about));
        const POINT mainCentre = Centre(WindowRect(dialog));
        EXPECT_LE(std::abs(centre.x - mainCentre.x), 1) << "centred over the main dialog";
        EXPECT_LE(std::abs(centre.y - mainCentre.y), 1) << "centred over the main dialog";

        ExpectControls(about, kAboutControls, std::size(kAboutControls));
        EXPECT_EQ(::GetDlgCtrlID(FocusedControl(about)), IDOK) << "\"OK\" has the focus";

        if (opening == 0) {
            first = WindowRect(about);
            PostKey(RemoteFocus(about), VK_ESCAPE);
        } else {
            const RECT again = WindowRect(about);
            EXPECT_TRUE(::EqualRect(&first, &again)) << "the second opening looks like the first";
            ::PostMessageA(::GetDlgItem(about, IDOK), BM_CLICK, 0, 0);
        }
        EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(about); })) << "closed";
        EXPECT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(dialog) != FALSE; })) << "the main dialog is enabled again";
        EXPECT_EQ(program.Text(IDC_KEY_PHRASE), "kept while the box is open");
    }
    EXPECT_TRUE(program.IsRunning());
}

} // namespace
