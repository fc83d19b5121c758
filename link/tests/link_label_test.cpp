// The link label on a small test dialog: fitting, target and text, hover
// with the capture and the colour each state paints, clicks that open or
// fail, the cursor, the tooltip and what the label owns.

#include "link/link_label.h"

#include <string>
#include <vector>

#include "link/tests/cursor_shape.h"
#include "link/tests/opener_fixture.h"
#include "testing/win32/win_test.h"

namespace {

constexpr int IDC_LINK = 1016;

constexpr COLORREF kLinkBlue = RGB(0, 0, 238);
constexpr COLORREF kFollowedPurple = RGB(85, 26, 139);

// The label, with what the tests look at from outside the class.
class ProbedLinkLabel : public CLinkLabel {
public:
    using CLinkLabel::m_fontLink;
    using CLinkLabel::m_hHandCursor;
    using CLinkLabel::m_tipCtrl;
};

// A dialog with the label as control 1016, bound by data exchange; the
// target is set after the base's initialisation when one is given.
class LinkDialog : public CDialog {
public:
    explicit LinkDialog(DialogTemplate& t) { InitModalIndirect(t.Get()); }

    ProbedLinkLabel m_linkWebSite;
    const char* m_targetAfterInit = nullptr;

    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_LINK, m_linkWebSite); }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (m_targetAfterInit != nullptr)
            m_linkWebSite.SetLinkTarget(m_targetAfterInit);
        return TRUE;
    }
};

// A dialog without controls, to which a test adds a static control of its
// own (with no font unless it gives one).
class EmptyDialog : public CDialog {
public:
    EmptyDialog() { InitModalIndirect(m_template.Get()); }

    HWND AddStatic(const char* text)
    {
        return ::CreateWindowA("STATIC", text, WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 10, 200, 20, m_hWnd,
                               reinterpret_cast<HMENU>(IDC_LINK), nullptr, nullptr);
    }

private:
    DialogTemplate m_template{"Link", 200, 80};
};

// Keeps the real pointer far from every dialog, so that only the moves a
// test sends reach the label.
void ParkPointer()
{
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
}

CRect RectInParent(const CWnd& control)
{
    CRect rect;
    ::GetWindowRect(control.m_hWnd, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(control.m_hWnd), reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
}

CRect PixelsOf(const CDialog& dialog, short x, short y, short cx, short cy)
{
    CRect rect(x, y, x + cx, y + cy);
    dialog.MapDialogRect(rect);
    return rect;
}

// `text` measured in the font the control now uses.
CSize ExtentInControlFont(const CWnd& control, const std::string& text)
{
    const HDC dc = ::GetDC(control.m_hWnd);
    const HGDIOBJ previous = ::SelectObject(dc, control.GetFont());
    SIZE size{};
    ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, previous);
    ::ReleaseDC(control.m_hWnd, dc);
    return CSize(size.cx, size.cy);
}

std::string WindowText(const CWnd& control)
{
    CString text;
    control.GetWindowText(text);
    return text.str();
}

std::string TipText(ProbedLinkLabel& label)
{
    CString text;
    label.m_tipCtrl.GetText(text, &label, LINK_TOOL_ID);
    return text.str();
}

// Which of the label's three colours its text is painted in after a repaint
// now: "link", "followed", "hot", "none", or several joined by '+'.
std::string PaintedColour(CWnd& label)
{
    label.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const COLORREF hot = ::GetSysColor(COLOR_HIGHLIGHT);
    bool seen[3] = {};
    CRect client;
    label.GetClientRect(client);
    const HDC dc = ::GetDC(label.m_hWnd);
    for (int y = client.top; y < client.bottom; ++y) {
        for (int x = client.left; x < client.right; ++x) {
            const COLORREF pixel = ::GetPixel(dc, x, y);
            seen[0] |= pixel == kLinkBlue;
            seen[1] |= pixel == kFollowedPurple;
            seen[2] |= pixel == hot;
        }
    }
    ::ReleaseDC(label.m_hWnd, dc);
    const char* names[] = {"link", "followed", "hot"};
    std::string painted;
    for (int i = 0; i < 3; ++i) {
        if (seen[i])
            painted += (painted.empty() ? "" : "+") + std::string(names[i]);
    }
    return painted.empty() ? "none" : painted;
}

void MoveMouse(CWnd& label, int x, int y)
{
    label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
}

void Click(CWnd& label)
{
    label.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    label.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

bool HasCapture(const CWnd& label)
{
    return ::GetCapture() == label.m_hWnd;
}

class LinkLabel : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ParkPointer();
        ASSERT_NE(::GetSysColor(COLOR_HIGHLIGHT), kLinkBlue);
        ASSERT_NE(::GetSysColor(COLOR_HIGHLIGHT), kFollowedPurple);
    }
};

TEST_F(LinkLabel, ALeftAlignedLabelKeepsItsLeftEdgeAndIsAsWideAsItsTextLeadingBlankIncluded)
{
    const std::string text = " Visit the web site";
    DialogTemplate t("Link", 200, 80);
    t.Static(IDC_LINK, text, 10, 20, 150, 10, SS_LEFT | SS_CENTERIMAGE);
    LinkDialog dlg(t);
    RunModal(dlg, {[&] {
        const CRect before = PixelsOf(dlg, 10, 20, 150, 10);
        const CRect after = RectInParent(dlg.m_linkWebSite);
        const CSize extent = ExtentInControlFont(dlg.m_linkWebSite, text);
        ASSERT_NE(extent.cx, ExtentInControlFont(dlg.m_linkWebSite, text.substr(1)).cx) << "the blank has no width";

        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(after.Width(), extent.cx);
        EXPECT_EQ(after.top + after.bottom, before.top + before.bottom) << "the vertical centre stays";
        EXPECT_GE(after.Height(), extent.cy);
        EXPECT_LE(after.Height(), extent.cy + 1);
        dlg.EndDialog(IDOK);
    }});
}

TEST_F(LinkLabel, ACentredLabelKeepsItsCentre)
{
    const std::string text = "www.example.com";
    DialogTemplate t("Link", 200, 80);
    t.Static(IDC_LINK, text, 10, 40, 150, 10, SS_CENTER | SS_CENTERIMAGE);
    LinkDialog dlg(t);
    RunModal(dlg, {[&] {
        const CRect before = PixelsOf(dlg, 10, 40, 150, 10);
        const CRect after = RectInParent(dlg.m_linkWebSite);
        const CSize extent = ExtentInControlFont(dlg.m_linkWebSite, text);

        EXPECT_EQ(after.left + after.right, before.left + before.right) << "the horizontal centre stays";
        EXPECT_EQ((before.Width() - after.Width()) % 2, 0) << "both sides move alike";
        EXPECT_GE(after.Width(), extent.cx);
        EXPECT_LE(after.Width(), extent.cx + 1);
        EXPECT_EQ(after.top + after.bottom, before.top + before.bottom);
        dlg.EndDialog(IDOK);
    }});
}

TEST_F(LinkLabel, GetsItsOwnUnderlinedCopyOfTheDialogsFontAndNotifies)
{
    DialogTemplate t("Link", 200, 80);
    t.Static(IDC_LINK, "Site", 10, 20, 150, 10, SS_LEFT);
    LinkDialog dlg(t);
    RunModal(dlg, {[&] {
        const HFONT dialogFont = dlg.GetFont();
        const HFONT labelFont = dlg.m_linkWebSite.GetFont();
        EXPECT_NE(labelFont, dialogFont);
        EXPECT_EQ(labelFont, static_cast<HFONT>(dlg.m_linkWebSite.m_fontLink.GetSafeHandle()));
        LOGFONTA expected{};
        LOGFONTA got{};
        ASSERT_NE(::GetObjectA(dialogFont, sizeof expected, &expected), 0);
        ASSERT_NE(::GetObjectA(labelFont, sizeof got, &got), 0);
        EXPECT_FALSE(expected.lfUnderline);
        EXPECT_TRUE(got.lfUnderline);
        expected.lfUnderline = got.lfUnderline;
        EXPECT_EQ(std::string(got.lfFaceName), expected.lfFaceName);
        EXPECT_EQ(got.lfHeight, expected.lfHeight);
        EXPECT_EQ(got.lfWeight, expected.lfWeight);
        EXPECT_NE(dlg.m_linkWebSite.GetStyle() & SS_NOTIFY, 0u);
        dlg.EndDialog(IDOK);
    }});
}

TEST_F(LinkLabel, TheTargetAndTheShownTextFollowTheirRules)
{
    struct Case {
        const char* what;
        const char* templateText;
        const char* targetBefore;   // set before subclassing, or null
        const char* targetAfter;    // set after the base's initialisation, or null
        const char* shown;
        const char* tip;
    };
    const Case cases[] = {
        {"no target: the text is the target", "Our web site", nullptr, nullptr, "Our web site", "Our web site"},
        {"empty text: the target is shown", "", "http://www.example.com/", nullptr, "http://www.example.com/",
         "http://www.example.com/"},
        {"target before, text kept", "Our web site", "http://www.example.com/", nullptr, "Our web site",
         "http://www.example.com/"},
        {"target after: the tip changes, the text does not", "Our web site", nullptr, "http://www.example.com/b",
         "Our web site", "http://www.example.com/b"},
        {"target before and after", "Our web site", "http://www.example.com/a", "http://www.example.com/b",
         "Our web site", "http://www.example.com/b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogTemplate t("Link", 200, 80);
        t.Static(IDC_LINK, c.templateText, 10, 20, 150, 10, SS_LEFT | SS_CENTERIMAGE);
        LinkDialog dlg(t);
        if (c.targetBefore != nullptr)
            dlg.m_linkWebSite.SetLinkTarget(c.targetBefore);
        dlg.m_targetAfterInit = c.targetAfter;
        RunModal(dlg, {[&] {
            ProbedLinkLabel& label = dlg.m_linkWebSite;
            EXPECT_EQ(WindowText(label), c.shown);
            EXPECT_EQ(TipText(label), c.tip);
            EXPECT_EQ(RectInParent(label).Width(), ExtentInControlFont(label, c.shown).cx)
                << "fitted to the text it shows";

            TOOLINFOA tool{};
            tool.cbSize = TTTOOLINFOA_V2_SIZE;
            tool.hwnd = label.m_hWnd;
            tool.uId = LINK_TOOL_ID;
            ASSERT_TRUE(label.m_tipCtrl.SendMessage(TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&tool)));
            CRect client;
            label.GetClientRect(client);
            EXPECT_TRUE(::EqualRect(&tool.rect, &client)) << "the tool covers the fitted label";
            dlg.EndDialog(IDOK);
        }});
    }
}

TEST_F(LinkLabel, TheFirstMoveOverTheLabelMakesItHotAndTheFirstMoveOutsideColdAgain)
{
    DialogTemplate t("Link", 200, 80);
    t.Static(IDC_LINK, "Our web site", 10, 20, 150, 10, SS_LEFT | SS_CENTERIMAGE);
    LinkDialog dlg(t);
    RunModal(dlg, {[&] {
        CWnd& label = dlg.m_linkWebSite;
        CRect client;
        label.GetClientRect(client);
        EXPECT_EQ(PaintedColour(label), "link");

        MoveMouse(label, 3, 3);
        EXPECT_TRUE(HasCapture(label)) << "a hot label holds the capture";
        EXPECT_EQ(PaintedColour(label), "hot");
        MoveMouse(label, client.right - 1, client.bottom - 1);
        EXPECT_TRUE(HasCapture(label));
        EXPECT_EQ(PaintedColour(label), "hot") << "moving within the label changes nothing";

        MoveMouse(label, client.right + 2, 3);
        EXPECT_FALSE(HasCapture(label)) << "a cold label lets the capture go";
        EXPECT_EQ(PaintedColour(label), "link");

        MoveMouse(label, 3, 3);
        EXPECT_TRUE(HasCapture(label));
        MoveMouse(label, 3, -2);
        EXPECT_FALSE(HasCapture(label)) << "above the label is outside too";
        EXPECT_EQ(PaintedColour(label), "link");

        // Another window takes the capture from a hot label: it cannot hear
        // the pointer leave any more and turns cold at once.
        MoveMouse(label, 3, 3);
        ::SetCapture(dlg.m_hWnd);
        EXPECT_EQ(PaintedColour(label), "link");
        ::ReleaseCapture();
        MoveMouse(label, 3, 3);
        EXPECT_TRUE(HasCapture(label));
        EXPECT_EQ(PaintedColour(label), "hot");
        dlg.EndDialog(IDOK);
    }});
}

using LinkLabelClicks = OpenerTest;

TEST_F(LinkLabelClicks, ASuccessMarksTheLinkFollowedAFailureBeepsReportsAndUnmarksIt)
{
    ParkPointer();
    const char* target = "http://www.example.com/link-label-test.html";
    DialogTemplate t("Link", 200, 80);
    t.Static(IDC_LINK, "Our web site", 10, 20, 150, 10, SS_LEFT | SS_CENTERIMAGE);
    LinkDialog dlg(t);
    dlg.m_targetAfterInit = target;
    MessageBoxCatcher boxes;
    int shellCode = 0;
    HWND dialog = nullptr;
    RunModal(
        dlg,
        {[&] {
             dialog = dlg.m_hWnd;
             CWnd& label = dlg.m_linkWebSite;
             MoveMouse(label, 3, 3);
             Click(label);
             EXPECT_TRUE(boxes.Boxes().empty());
         },
         ModalStep::Until([&] { return m_browser->OpenedAddress().has_value(); }),
         [&] {
             CWnd& label = dlg.m_linkWebSite;
             EXPECT_EQ(m_browser->OpenedAddress(), target);
             EXPECT_EQ(PaintedColour(label), "hot") << "the hover colour wins while the pointer stays";
             MoveMouse(label, -3, 3);
             EXPECT_EQ(PaintedColour(label), "followed");
         },
         [&] {
             // Now the shell fails and the registry has no command to run.
             RegisterPageClass(kTestPageClass, nullptr);
             shellCode = ShellResult(kUnopenable);
             dlg.m_linkWebSite.SetLinkTarget(kUnopenable);
             CWnd& label = dlg.m_linkWebSite;
             MoveMouse(label, 3, 3);
             Click(label);
             ASSERT_EQ(boxes.Boxes().size(), 1u);
             EXPECT_FALSE(HasCapture(label));
             EXPECT_EQ(PaintedColour(label), "link")
                 << "a failed opening unmarks the link, and the box that took the capture made the label cold";
             MoveMouse(label, 3, 3);
             EXPECT_TRUE(HasCapture(label)) << "the next move over it makes it hot again";
             MoveMouse(label, -3, 3);
             EXPECT_EQ(PaintedColour(label), "link");
             dlg.EndDialog(IDOK);
         }});
    ASSERT_EQ(shellCode, SE_ERR_NOASSOC);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              "Unable to open hyperlink:\n\nThere is no application associated\nwith the given filename extension.");
    EXPECT_EQ(boxes.Boxes()[0].owner, dialog);
}

TEST_F(LinkLabel, OverTheLabelThePointerIsTheHandOrStaysAsItWas)
{
    DialogTemplate t("Link", 200, 80);
    t.Static(IDC_LINK, "Our web site", 10, 20, 150, 10, SS_LEFT);
    LinkDialog dlg(t);
    RunModal(dlg, {[&] {
        ProbedLinkLabel& label = dlg.m_linkWebSite;
        const HCURSOR arrow = ::LoadCursorA(nullptr, IDC_ARROW);
        const LPARAM hit = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);

        ::SetCursor(arrow);
        EXPECT_TRUE(label.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(label.m_hWnd), hit));
        ASSERT_NE(::GetCursor(), arrow);
        EXPECT_EQ(::GetCursor(), label.m_hHandCursor.Get());
        // The help program here has no cursor 106: the system's hand stands in.
        EXPECT_EQ(ShapeOf(::GetCursor()), ShapeOf(::LoadCursorA(nullptr, IDC_HAND)));

        label.m_hHandCursor.Reset();
        ::SetCursor(arrow);
        EXPECT_FALSE(label.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(label.m_hWnd), hit));
        EXPECT_EQ(::GetCursor(), arrow) << "without a hand the pointer keeps its shape";
        dlg.EndDialog(IDOK);
    }});
}

TEST_F(LinkLabel, MouseMovesQueuedForTheLabelReachItsTooltip)
{
    DialogTemplate t("Link", 200, 80);
    t.Static(IDC_LINK, "Our web site", 10, 20, 150, 10, SS_LEFT);
    LinkDialog dlg(t);
    dlg.m_targetAfterInit = "http://www.example.com/tip";
    RunModal(dlg,
             {[&] {
                  ProbedLinkLabel& label = dlg.m_linkWebSite;
                  label.m_tipCtrl.SendMessage(TTM_SETDELAYTIME, TTDT_INITIAL, 10);
                  POINT inside{3, 3};
                  label.ClientToScreen(&inside);
                  ::SetCursorPos(inside.x, inside.y);
                  label.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
              },
              ModalStep::Until([&] { return dlg.m_linkWebSite.m_tipCtrl.IsWindowVisible() != FALSE; }),
              [&] {
                  EXPECT_EQ(TipText(dlg.m_linkWebSite), "http://www.example.com/tip");
                  ParkPointer();
                  dlg.EndDialog(IDOK);
              }});
}

TEST_F(LinkLabel, TheLabelsFontCursorAndTooltipGoWithIt)
{
    EmptyDialog dlg;
    RunModal(dlg, {[&] {
        const HWND control = dlg.AddStatic("Our web site");
        ASSERT_NE(control, nullptr);
        ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(dlg.GetFont()), FALSE);
        HGDIOBJ font = nullptr;
        HCURSOR cursor = nullptr;
        HWND tip = nullptr;
        {
            ProbedLinkLabel label;
            ASSERT_TRUE(label.SubclassWindow(control));
            font = label.m_fontLink.GetSafeHandle();
            cursor = label.m_hHandCursor.Get();
            tip = label.m_tipCtrl.m_hWnd;
            // The dialogs destroy their controls before their members.
            ::DestroyWindow(control);
            ASSERT_EQ(::GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
            ASSERT_TRUE(ShapeOf(cursor).has_value());
            ASSERT_TRUE(::IsWindow(tip));
        }
        EXPECT_EQ(::GetObjectType(font), 0u) << "the font is deleted";
        EXPECT_FALSE(ShapeOf(cursor).has_value()) << "the cursor copy is destroyed";
        EXPECT_FALSE(::IsWindow(tip)) << "the tooltip is destroyed";
        dlg.EndDialog(IDOK);
    }});
}

TEST_F(LinkLabel, AControlWithoutAFontGetsAnUnderlinedSystemFont)
{
    EmptyDialog dlg;
    RunModal(dlg, {[&] {
        const HWND control = dlg.AddStatic("Our web site");
        ASSERT_NE(control, nullptr);
        ASSERT_EQ(::SendMessageA(control, WM_GETFONT, 0, 0), 0);
        {
            CLinkLabel label;
            ASSERT_TRUE(label.SubclassWindow(control));
            LOGFONTA system{};
            LOGFONTA got{};
            ::GetObjectA(::GetStockObject(SYSTEM_FONT), sizeof system, &system);
            ASSERT_NE(::GetObjectA(label.GetFont(), sizeof got, &got), 0);
            EXPECT_TRUE(got.lfUnderline);
            EXPECT_EQ(std::string(got.lfFaceName), system.lfFaceName);
            EXPECT_EQ(RectInParent(label).Width(), ExtentInControlFont(label, "Our web site").cx);
            ::DestroyWindow(control);
        }
        dlg.EndDialog(IDOK);
    }});
}

} // namespace
