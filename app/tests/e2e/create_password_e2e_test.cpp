// "&Create Password..." in the real program: Enter in any field presses it,
// the Password field is only ever an output, Max Chars is shown back as a
// number, and letters in Max Chars are reported while the press goes on with
// the previous values.

#include "app/resource.h"
#include "testing/e2e/remote_window.h"
#include "testing/e2e/running_program.h"
#include "testing/vectors/frozen_password.h"
#include "testing/win32/message_box_catcher.h"
#include "testing/win32/win_test.h"

namespace {

const char kSite[] = "example.com";
const char kPhrase[] = "correct horse battery staple";
const char kLogin[] = "alice";

class CreatePassword : public WindowTest {
protected:
    void FillExample()
    {
        m_program.SetText(IDC_OTHER_INFO, kSite);
        m_program.SetText(IDC_KEY_PHRASE, kPhrase);
        m_program.SetText(IDC_LOGIN, kLogin);
    }

    RunningProgram m_program{"create_password"};
};

TEST_F(CreatePassword, EnterInAnyFieldPressesItAndTheTypedPasswordIsOverwritten)
{
    ASSERT_TRUE(m_program.Start());
    FillExample();
    const std::string expected = FrozenPassword(kSite, kPhrase, kLogin, 8, 0);
    struct Field {
        const char* name;
        int id;
        bool combo;
    };
    const Field fields[] = {
        {"Key Phrase", IDC_KEY_PHRASE, true}, {"Other information", IDC_OTHER_INFO, true},
        {"Login", IDC_LOGIN, true},           {"Password", IDC_PASSWORD, false},
        {"Max Chars", IDC_MAX_CHARS, false},  {"Allow Digits", IDC_ALLOW_DIGITS, false},
    };
    for (const Field& field : fields) {
        m_program.SetText(IDC_PASSWORD, "typed by the user");
        const HWND target = field.combo ? ComboEdit(m_program.Control(field.id)) : m_program.Control(field.id);
        ASSERT_NE(target, nullptr) << field.name;
        PostKey(target, VK_RETURN);
        EXPECT_TRUE(WaitUntil([&] { return m_program.Text(IDC_PASSWORD) == expected; }))
            << "Enter in " << field.name << ": the Password field shows \"" << m_program.Text(IDC_PASSWORD) << "\"";
    }
    EXPECT_EQ(m_program.Setting("Max Chars"), "8");
}

TEST_F(CreatePassword, MaxCharsIsShownBackAsANumberAndAPressTwiceGivesTheSamePassword)
{
    ASSERT_TRUE(m_program.Start());
    FillExample();
    m_program.SetText(IDC_MAX_CHARS, "016");
    m_program.SetChecked(IDC_ALLOW_DIGITS, true);
    m_program.Click(IDC_CREATE_PASSWORD);
    EXPECT_EQ(m_program.Text(IDC_MAX_CHARS), "16");
    const std::string expected = FrozenPassword(kSite, kPhrase, kLogin, 16, 1);
    EXPECT_EQ(m_program.Text(IDC_PASSWORD), expected);
    m_program.Click(IDC_CREATE_PASSWORD);
    EXPECT_EQ(m_program.Text(IDC_PASSWORD), expected);

    m_program.SetText(IDC_MAX_CHARS, "08");
    m_program.SetChecked(IDC_ALLOW_DIGITS, false);
    m_program.Click(IDC_CREATE_PASSWORD);
    EXPECT_EQ(m_program.Text(IDC_MAX_CHARS), "8");
    EXPECT_EQ(m_program.Text(IDC_PASSWORD), FrozenPassword(kSite, kPhrase, kLogin, 8, 0));
    EXPECT_EQ(m_program.Text(IDC_OTHER_INFO), kSite) << "the texts stay as they were";
    EXPECT_EQ(m_program.Text(IDC_KEY_PHRASE), kPhrase);
    EXPECT_EQ(m_program.Text(IDC_LOGIN), kLogin);
    for (int combo : {IDC_KEY_PHRASE, IDC_OTHER_INFO, IDC_LOGIN})
        EXPECT_EQ(SendRemote(m_program.Control(combo), CB_GETCOUNT), 0) << "no history: the lists stay empty";
}

TEST_F(CreatePassword, LettersInMaxCharsAreReportedAndThePressGoesOnWithThePreviousValues)
{
    ASSERT_TRUE(m_program.Start());
    // A first press with other texts sets Max Chars 16 and digits.
    m_program.SetText(IDC_OTHER_INFO, "site");
    m_program.SetText(IDC_KEY_PHRASE, "no digit 193");
    m_program.SetText(IDC_LOGIN, "me");
    m_program.SetText(IDC_MAX_CHARS, "16");
    m_program.SetChecked(IDC_ALLOW_DIGITS, true);
    m_program.Click(IDC_CREATE_PASSWORD);
    ASSERT_EQ(m_program.Text(IDC_PASSWORD), FrozenPassword("site", "no digit 193", "me", 16, 1));
    m_program.RemoveProfile();

    // The texts change, Max Chars holds letters, digits are cleared.
    FillExample();
    m_program.SetText(IDC_MAX_CHARS, "twelve");
    m_program.SetChecked(IDC_ALLOW_DIGITS, false);
    m_program.PostClick(IDC_CREATE_PASSWORD);
    const HWND box = WaitForMessageBoxOf(m_program.ProcessId());
    ASSERT_NE(box, nullptr) << "no message box";
    const MessageBoxContent content = ReadMessageBox(box);
    EXPECT_EQ(content.text, "Please enter an integer.");
    EXPECT_EQ(content.caption, "create_password") << "captioned with the executable's name";
    EXPECT_EQ(content.owner, m_program.Dialog());
    EXPECT_FALSE(content.ownerEnabled) << "modal to the main dialog";
    AnswerMessageBox(box, IDOK);

    // Derived from the new texts with the previous Max Chars and digits.
    const std::string expected = FrozenPassword(kSite, kPhrase, kLogin, 16, 1);
    EXPECT_TRUE(WaitUntil([&] { return m_program.Text(IDC_PASSWORD) == expected; }))
        << "the Password field shows \"" << m_program.Text(IDC_PASSWORD) << "\", expected \"" << expected << "\"";
    EXPECT_EQ(m_program.Text(IDC_MAX_CHARS), "16") << "the previous number is put back";
    EXPECT_TRUE(m_program.IsChecked(IDC_ALLOW_DIGITS)) << "the previous digits option is put back";
    EXPECT_EQ(m_program.Setting("Max Chars"), "16") << "the previous values are written again";
    EXPECT_EQ(m_program.Setting("Digits"), "1");
}

} // namespace
