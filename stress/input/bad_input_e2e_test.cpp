// Bad and huge input on the live dialog of the real program: texts of a
// million bytes in every field, a text too large for the system to carry,
// and Max Chars values the exchange must accept or refuse. The expected
// passwords come from the engine; the expected refusals from the rule of the
// exchange (blanks, a sign, digits, blanks, within 31 characters, inside the
// signed 32-bit range).

#include <cstdint>
#include <iostream>
#include <string>

#include "app/resource.h"
#include "stress/common/seeded_random.h"
#include "stress/e2e/press.h"
#include "testing/e2e/remote_window.h"
#include "testing/e2e/running_program.h"
#include "testing/vectors/ascii_password.h"
#include "testing/win32/win_test.h"

namespace {

constexpr std::uint64_t kTextSeed = 1000003;
// A million bytes: Wine carries a WM_SETTEXT to another process only up to
// somewhat over 1,040,000 characters, so 2^20 cannot be set from outside.
constexpr std::size_t kHugeLength = 1000000;

// Printable ASCII with blanks, stops, commas and tabs, so that the engine's
// table without any code page gives the password the program must show.
std::string HugeText(SeededRandom& random, std::size_t length)
{
    static const char kCharacters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789   ...,,,\t\t!\"#$%&'()*+-/:;<=>?@[\\]^_`{|}~";
    std::string text(length, ' ');
    for (char& c : text)
        c = kCharacters[random.Below(sizeof kCharacters - 1)];
    return text;
}

bool Answers(HWND hWnd)
{
    return SendRemote(hWnd, WM_NULL) != -1;
}

using BadInput = WindowTest;

TEST_F(BadInput, AMillionBytesInEachTextGiveTheEnginesPasswordAndStayInTheFields)
{
    SeededRandom random(kTextSeed);
    const std::string other = HugeText(random, kHugeLength);
    const std::string key = HugeText(random, kHugeLength);
    const std::string login = HugeText(random, kHugeLength);

    RunningProgram program("huge_texts");
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(SetRemoteText(program.Control(IDC_OTHER_INFO), other));
    ASSERT_TRUE(SetRemoteText(program.Control(IDC_KEY_PHRASE), key));
    ASSERT_TRUE(SetRemoteText(program.Control(IDC_LOGIN), login));
    ASSERT_TRUE(program.Text(IDC_OTHER_INFO) == other) << "the field did not take the whole text";
    ASSERT_TRUE(program.Text(IDC_KEY_PHRASE) == key) << "the field did not take the whole text";
    ASSERT_TRUE(program.Text(IDC_LOGIN) == login) << "the field did not take the whole text";
    program.SetText(IDC_MAX_CHARS, "16");
    program.SetChecked(IDC_ALLOW_DIGITS, true);

    const PressOutcome outcome = PressCreatePassword(program);
    ASSERT_TRUE(outcome.done) << "the press did not finish";
    EXPECT_TRUE(outcome.boxes.empty()) << "the press raised \"" << outcome.boxes[0] << "\"";
    EXPECT_EQ(outcome.password, AsciiPassword(other, key, login, 16, 1));
    EXPECT_TRUE(program.Text(IDC_OTHER_INFO) == other) << "the press changed the text";
    EXPECT_TRUE(program.Text(IDC_KEY_PHRASE) == key) << "the press changed the text";
    EXPECT_TRUE(program.Text(IDC_LOGIN) == login) << "the press changed the text";
    EXPECT_EQ(program.Setting("Max Chars"), "16");
    EXPECT_EQ(program.Setting("Digits"), "1");
    EXPECT_TRUE(Answers(program.Dialog()));
}

TEST_F(BadInput, ATextTooLargeForTheSystemToCarryLeavesTheProgramRunning)
{
    // Wine cannot carry a WM_SETTEXT of 2^20 characters to another process:
    // the send times out and the program's message loop is told of a failed
    // message. The program must go on as if nothing had been sent.
    RunningProgram program("oversized_text");
    ASSERT_TRUE(program.Start());
    program.SetText(IDC_KEY_PHRASE, "kept phrase");
    const std::string oversized(std::size_t{1} << 20, 'x');
    DWORD_PTR answer = 0;
    const bool carried = ::SendMessageTimeoutA(program.Control(IDC_KEY_PHRASE), WM_SETTEXT, 0,
                                               reinterpret_cast<LPARAM>(oversized.c_str()), SMTO_ABORTIFHUNG, 1500,
                                               &answer) != 0;
    ASSERT_FALSE(program.WaitForExit(300)) << "the program ended";
    ASSERT_TRUE(Answers(program.Dialog()));

    const std::string key = carried ? oversized : "kept phrase";
    EXPECT_TRUE(program.Text(IDC_KEY_PHRASE) == key) << (carried ? "the text arrived" : "the text did not arrive")
                                                     << ", but the field holds something else";
    const PressOutcome outcome = PressCreatePassword(program);
    ASSERT_TRUE(outcome.done);
    EXPECT_EQ(outcome.password, AsciiPassword("", key, "", 8, 0));
    if (carried)
        std::cout << "note: the system carried the oversized text; the failed delivery was not exercised\n";
}

struct MaxCharsCase {
    const char* typed;
    bool accepted;
    int value; // when accepted
};

TEST_F(BadInput, MaxCharsIsTakenOrRefusedByTheExchangeRule)
{
    const std::string fortyDigits(40, '7');
    const MaxCharsCase cases[] = {
        {"-5", true, -5},
        {"0", true, 0},
        {"17", true, 17},
        {"99999999999", false, 0},
        {"  12  ", true, 12},
        {"+3", true, 3},
        {"1 2", false, 0},
        {"", false, 0},
        {fortyDigits.c_str(), false, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"0x10", false, 0},
    };
    const char kOther[] = "example.com";
    const char kKey[] = "correct horse battery staple";
    const char kLogin[] = "alice";

    RunningProgram program("bad_max_chars");
    ASSERT_TRUE(program.Start());
    program.SetText(IDC_OTHER_INFO, kOther);
    program.SetText(IDC_KEY_PHRASE, kKey);
    program.SetText(IDC_LOGIN, kLogin);
    for (const MaxCharsCase& c : cases) {
        const std::string what = std::string("Max Chars \"") + c.typed + "\"";
        // Before each case: a press that leaves 12 and digits in the members.
        program.SetText(IDC_MAX_CHARS, "12");
        program.SetChecked(IDC_ALLOW_DIGITS, true);
        ASSERT_TRUE(PressCreatePassword(program).done) << what;
        program.RemoveProfile();

        program.SetText(IDC_MAX_CHARS, c.typed);
        program.SetChecked(IDC_ALLOW_DIGITS, false);
        const PressOutcome outcome = PressCreatePassword(program);
        ASSERT_TRUE(outcome.done) << what << ": the press did not finish";
        ASSERT_TRUE(program.IsRunning()) << what;
        if (c.accepted) {
            EXPECT_TRUE(outcome.boxes.empty()) << what << " raised \"" << outcome.boxes[0] << "\"";
            EXPECT_EQ(outcome.password, AsciiPassword(kOther, kKey, kLogin, c.value, 0)) << what;
            EXPECT_EQ(program.Text(IDC_MAX_CHARS), std::to_string(c.value)) << what;
            EXPECT_FALSE(program.IsChecked(IDC_ALLOW_DIGITS)) << what;
            EXPECT_EQ(program.Setting("Max Chars"), std::to_string(c.value)) << what;
            EXPECT_EQ(program.Setting("Digits"), "0") << what;
        } else {
            ASSERT_EQ(outcome.boxes.size(), 1u) << what;
            EXPECT_EQ(outcome.boxes[0], "Please enter an integer.") << what;
            EXPECT_EQ(FocusedControl(program.Dialog()), program.Control(IDC_MAX_CHARS)) << what;
            // The previous Max Chars and digits option, derived, written and shown.
            EXPECT_EQ(outcome.password, AsciiPassword(kOther, kKey, kLogin, 12, 1)) << what;
            EXPECT_EQ(program.Text(IDC_MAX_CHARS), "12") << what;
            EXPECT_TRUE(program.IsChecked(IDC_ALLOW_DIGITS)) << what;
            EXPECT_EQ(program.Setting("Max Chars"), "12") << what;
            EXPECT_EQ(program.Setting("Digits"), "1") << what;
        }
    }
    EXPECT_TRUE(Answers(program.Dialog()));
}

} // namespace
