// The wrappers where a mistake is easy: the font owner, the tooltip and its
// relay, the up-down range packing.

#include <string>

#include "testing/win32/win_test.h"

namespace {

constexpr int IDC_LABEL = 1401;
constexpr int IDC_BUDDY = 1402;
constexpr int IDC_SPIN = 1403;
constexpr UINT_PTR kToolId = 1;

using Controls = WindowTest;

TEST_F(Controls, AFontObjectDeletesTheFontItOwns)
{
    HFONT first = nullptr;
    HFONT second = nullptr;
    {
        CFont font;
        ASSERT_TRUE(font.CreateFont(20, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_ROMAN, "Arial"));
        first = font;
        LOGFONTA copy{};
        ASSERT_TRUE(font.GetLogFont(&copy));
        EXPECT_EQ(copy.lfWeight, FW_BOLD);
        copy.lfUnderline = TRUE;
        second = ::CreateFontIndirectA(&copy);
        font.Attach(second);
        EXPECT_EQ(::GetObjectType(first), 0u) << "attaching another font deletes the one held";
        EXPECT_EQ(::GetObjectType(second), static_cast<DWORD>(OBJ_FONT));
    }
    EXPECT_EQ(::GetObjectType(second), 0u) << "the font is deleted with its object";
}

class TipLabel : public CStatic {
public:
    CToolTipCtrl m_tip;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        m_tip.RelayEvent(pMsg);
        return CStatic::PreTranslateMessage(pMsg);
    }
};

class TipDialog : public CDialog {
public:
    explicit TipDialog(DialogTemplate& t) { InitModalIndirect(t.Get()); }
    TipLabel m_label;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_LABEL, m_label); }
};

TEST_F(Controls, ATooltipKeepsItsToolsTextAndRelayedMouseMovesShowIt)
{
    DialogTemplate t("Tips", 200, 100);
    t.Static(IDC_LABEL, "hover here", 10, 10, 100, 12, SS_LEFT | SS_NOTIFY);
    TipDialog dlg(t);
    HWND tipWindow = nullptr;
    RunModal(
        dlg,
        {[&] {
             ASSERT_TRUE(dlg.m_label.m_tip.Create(&dlg.m_label, TTS_ALWAYSTIP));
             tipWindow = dlg.m_label.m_tip.m_hWnd;
             CRect client;
             dlg.m_label.GetClientRect(client);
             ASSERT_TRUE(dlg.m_label.m_tip.AddTool(&dlg.m_label, "http://first.example/", client, kToolId));
             CString text;
             dlg.m_label.m_tip.GetText(text, &dlg.m_label, kToolId);
             EXPECT_EQ(text, "http://first.example/");
             dlg.m_label.m_tip.UpdateTipText("http://second.example/", &dlg.m_label, kToolId);
             dlg.m_label.m_tip.GetText(text, &dlg.m_label, kToolId);
             EXPECT_EQ(text, "http://second.example/");

             dlg.m_label.m_tip.SendMessage(TTM_SETDELAYTIME, TTDT_INITIAL, 10);
             POINT inside{client.Width() / 2, client.Height() / 2};
             dlg.m_label.ClientToScreen(&inside);
             ::SetCursorPos(inside.x, inside.y);
             // Queued, so the modal loop's PreTranslateMessage pass relays it.
             dlg.m_label.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
         },
         ModalStep::Until([&] { return ::IsWindowVisible(tipWindow) != FALSE; }),
         [&] { dlg.EndDialog(IDOK); }});
    EXPECT_FALSE(::IsWindow(tipWindow)) << "the tooltip goes with the window it belongs to";
}

TEST_F(Controls, ATooltipObjectDestroysItsWindow)
{
    DialogTemplate t("Tips", 100, 50);
    CDialog dlg;
    dlg.InitModalIndirect(t.Get());
    RunModal(dlg, {[&] {
        HWND tipWindow = nullptr;
        {
            CToolTipCtrl tip;
            ASSERT_TRUE(tip.Create(&dlg));
            tipWindow = tip.m_hWnd;
        }
        EXPECT_FALSE(::IsWindow(tipWindow));
        dlg.EndDialog(IDOK);
    }});
}

class SpinDialog : public CDialog {
public:
    explicit SpinDialog(DialogTemplate& t) { InitModalIndirect(t.Get()); }
    CSpinButtonCtrl m_spin;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_SPIN, m_spin); }
};

TEST_F(Controls, TheUpDownRangeReachesTheControlLowerThenUpper)
{
    DialogTemplate t("Spin", 100, 50);
    t.Edit(IDC_BUDDY, 5, 5, 30, 13)
        .Add({0, "msctls_updown32", "", IDC_SPIN, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS, 0,
              30, 5, 12, 12});
    SpinDialog dlg(t);
    RunModal(dlg, {[&] {
        dlg.m_spin.SetRange(2, 16);
        int lower = 0;
        int upper = 0;
        dlg.m_spin.SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
        EXPECT_EQ(lower, 2);
        EXPECT_EQ(upper, 16);
        dlg.m_spin.GetRange(lower, upper);
        EXPECT_EQ(lower, 2);
        EXPECT_EQ(upper, 16);
        dlg.m_spin.SetPos(40);
        EXPECT_EQ(dlg.m_spin.GetPos(), 16) << "the control keeps its position inside the range";
        dlg.EndDialog(IDOK);
    }});
}

} // namespace
