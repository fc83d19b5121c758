// The main dialog and the About box in this process, from the program's own
// resources: what only shows from inside (system menu, icons, fonts, the
// up-down range, system commands) and the minimised icon's place.

#include <string>

#include "app/generator_dlg.h"
#include "app/icon_position.h"
#include "app/resource.h"
#include "app/web_site.h"
#include "link/link_label.h"
#include "testing/win32/thread_windows.h"
#include "testing/win32/win_test.h"

namespace {

class MainDialog : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        char windows[MAX_PATH] = {};
        ::GetWindowsDirectoryA(windows, MAX_PATH);
        m_profile = std::string(windows) + "\\" + App().m_pszProfileName;
        ::DeleteFileA(m_profile.c_str());
    }
    void TearDown() override
    {
        ::DeleteFileA(m_profile.c_str());
        WindowTest::TearDown();
    }

    std::string m_profile;
};

std::string ClassName(HWND hWnd)
{
    char name[64] = {};
    ::GetClassNameA(hWnd, name, sizeof name);
    return name;
}

HWND FindThreadDialog(const char* caption)
{
    for (HWND hWnd : ThreadTopLevelWindows()) {
        char text[64] = {};
        ::GetWindowTextA(hWnd, text, sizeof text);
        if (::IsWindowVisible(hWnd) && lstrcmpA(text, caption) == 0)
            return hWnd;
    }
    return nullptr;
}

std::string MenuItemText(HMENU menu, int position)
{
    char text[64] = {};
    ::GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
}

// The tooltip text of the link label `label`: the address it opens.
std::string LinkTip(HWND label)
{
    for (HWND tip : ThreadTopLevelWindows()) {
        if (ClassName(tip) != TOOLTIPS_CLASSA)
            continue;
        char text[MAX_PATH] = {};
        TOOLINFOA tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = label;
        tool.uId = LINK_TOOL_ID;
        tool.lpszText = text;
        ::SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
        if (text[0] != '\0')
            return text;
    }
    return {};
}

void ExpectBoldArial(HWND control, const char* what)
{
    const HFONT font = reinterpret_cast<HFONT>(::SendMessageA(control, WM_GETFONT, 0, 0));
    LOGFONTA lf{};
    ASSERT_EQ(::GetObjectA(font, sizeof lf, &lf), static_cast<int>(sizeof lf)) << what << " has no font of its own";
    EXPECT_EQ(lf.lfHeight, 20) << what;
    EXPECT_EQ(lf.lfWidth, 0) << what;
    EXPECT_EQ(lf.lfWeight, FW_BOLD) << what;
    EXPECT_EQ(lf.lfItalic, 0) << what;
    EXPECT_EQ(lf.lfUnderline, 0) << what;
    EXPECT_EQ(lf.lfStrikeOut, 0) << what;
    EXPECT_EQ(lf.lfCharSet, ANSI_CHARSET) << what;
    EXPECT_EQ(lf.lfPitchAndFamily, DEFAULT_PITCH | FF_ROMAN) << what;
    EXPECT_STREQ(lf.lfFaceName, "Arial") << what;
}

TEST_F(MainDialog, OpensWithTheAboutItemItsIconsThePasswordFontAndTheArrowRange)
{
    CGeneratorDlg dlg;
    App().m_pMainWnd = &dlg;
    const HICON programIcon = App().LoadIcon(IDR_MAINFRAME);
    ASSERT_NE(programIcon, nullptr);
    RunModal(dlg, {[&] {
        const HMENU menu = ::GetSystemMenu(dlg.m_hWnd, FALSE);
        ASSERT_NE(menu, nullptr);
        const int count = ::GetMenuItemCount(menu);
        ASSERT_GE(count, 2);
        EXPECT_EQ(::GetMenuState(menu, static_cast<UINT>(count - 2), MF_BYPOSITION) & MF_SEPARATOR,
                  static_cast<UINT>(MF_SEPARATOR));
        EXPECT_EQ(MenuItemText(menu, count - 1), "&About mirrowin...");
        EXPECT_EQ(::GetMenuItemID(menu, count - 1), static_cast<UINT>(IDM_ABOUTBOX));

        EXPECT_EQ(reinterpret_cast<HICON>(dlg.SendMessage(WM_GETICON, ICON_BIG)), programIcon);
        EXPECT_EQ(reinterpret_cast<HICON>(dlg.SendMessage(WM_GETICON, ICON_SMALL)), programIcon);
        EXPECT_EQ(reinterpret_cast<HICON>(dlg.SendMessage(WM_QUERYDRAGICON)), programIcon)
            << "dragging the minimised window shows the program's icon";

        ExpectBoldArial(::GetDlgItem(dlg.m_hWnd, IDC_PASSWORD), "the Password field");
        EXPECT_EQ(LinkTip(::GetDlgItem(dlg.m_hWnd, IDC_LINK)), WEB_SITE_ADDRESS) << "the link label's target";

        int lower = 0;
        int upper = 0;
        ::SendMessageA(::GetDlgItem(dlg.m_hWnd, IDC_MAX_CHARS_SPIN), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower),
                       reinterpret_cast<LPARAM>(&upper));
        EXPECT_EQ(lower, 2);
        EXPECT_EQ(upper, 16);
        dlg.EndDialog(IDCANCEL);
    }});
}

TEST_F(MainDialog, TheArrowsStopAtTwoAndSixteen)
{
    CGeneratorDlg dlg;
    App().m_pMainWnd = &dlg;
    std::string atTop;
    std::string atBottom;
    RunModal(dlg, {[&] {
        const HWND field = ::GetDlgItem(dlg.m_hWnd, IDC_MAX_CHARS);
        char text[16] = {};
        ::SetWindowTextA(field, "15");
        for (int i = 0; i < 4; ++i)
            ::SendMessageA(field, WM_KEYDOWN, VK_UP, 0);
        ::GetWindowTextA(field, text, sizeof text);
        atTop = text;
        ::SetWindowTextA(field, "3");
        for (int i = 0; i < 4; ++i)
            ::SendMessageA(field, WM_KEYDOWN, VK_DOWN, 0);
        ::GetWindowTextA(field, text, sizeof text);
        atBottom = text;
        dlg.EndDialog(IDCANCEL);
    }});
    EXPECT_EQ(atTop, "16");
    EXPECT_EQ(atBottom, "2");
}

TEST_F(MainDialog, TheAboutItemOpensTheAboutBoxWhateverTheLowFourBitsAndOtherCommandsPassOn)
{
    CGeneratorDlg dlg;
    App().m_pMainWnd = &dlg;
    HWND about = nullptr;
    bool mainEnabledDuring = true;
    int focusId = 0;
    bool minimised = false;
    RunModal(dlg, {[&] { dlg.PostMessage(WM_SYSCOMMAND, IDM_ABOUTBOX | 0x000F, 0); },
                   ModalStep::Until([&] { return (about = FindThreadDialog("About mirrowin")) != nullptr; }),
                   [&] {
                       mainEnabledDuring = ::IsWindowEnabled(dlg.m_hWnd) != FALSE;
                       const HWND focus = ::GetFocus();
                       focusId = ::GetParent(focus) == about ? ::GetDlgCtrlID(focus) : 0;
                       ExpectBoldArial(::GetDlgItem(about, IDC_TITLE), "the About box's title");
                       EXPECT_EQ(LinkTip(::GetDlgItem(about, IDC_LINK)), WEB_SITE_ADDRESS)
                           << "the About box's link label's target";
                       ::PostMessageA(about, WM_COMMAND, IDCANCEL, 0);
                   },
                   ModalStep::Until([&] { return !::IsWindow(about); }),
                   [&] {
                       EXPECT_TRUE(::IsWindowEnabled(dlg.m_hWnd)) << "enabled again once the About box is gone";
                       dlg.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
                       minimised = dlg.IsIconic() != FALSE;
                       dlg.EndDialog(IDCANCEL);
                   }});
    EXPECT_FALSE(mainEnabledDuring) << "the About box is modal to the main dialog";
    EXPECT_EQ(focusId, IDOK) << "\"OK\" of the About box has the focus";
    EXPECT_TRUE(minimised) << "the system's own commands keep working";
}

TEST(IconPosition, TheIconIsCentredRoundingTowardsZero)
{
    struct Case {
        CRect client;
        CSize icon;
        CPoint expected;
    };
    const Case cases[] = {
        {CRect(0, 0, 36, 36), CSize(32, 32), CPoint(2, 2)},
        {CRect(0, 0, 33, 34), CSize(32, 32), CPoint(1, 1)},
        {CRect(0, 0, 31, 160), CSize(32, 32), CPoint(0, 64)},
        {CRect(0, 0, 0, 0), CSize(32, 32), CPoint(-15, -15)},
        {CRect(0, 0, 120, 40), CSize(16, 16), CPoint(52, 12)},
    };
    for (const Case& c : cases) {
        const CPoint got = IconTopLeft(c.client, c.icon);
        EXPECT_EQ(got.x, c.expected.x) << "client " << c.client.Width() << "x" << c.client.Height();
        EXPECT_EQ(got.y, c.expected.y) << "client " << c.client.Width() << "x" << c.client.Height();
    }
}

} // namespace
