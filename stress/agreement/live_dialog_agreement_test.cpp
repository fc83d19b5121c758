// The live dialog's side of the agreement test: every input the CLI's side
// wrote (MIRROWIN_AGREEMENT_FILE, texts in UTF-8) is typed into the real
// program, converted to the ANSI code page by the system as typing would,
// and the password the dialog shows must be the CLI's. For an input the CLI
// refused (stress-agreement-cli --as-one-character), the text of the field it
// named is typed into that field as UTF-16, as the system gives a typed or
// pasted character to the program, and the field must not hold it: the
// program cannot be given it either. Both processes run in the code page of
// the test's locale. Every disagreement is listed with its case number, the
// seed and the inputs.

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/resource.h"
#include "stress/e2e/ansi_text.h"
#include "testing/e2e/remote_window.h"
#include "testing/e2e/running_program.h"
#include "testing/files/whole_file.h"
#include "testing/text/byte_text.h"
#include "testing/vectors/password_vectors.h"
#include "testing/win32/utf16_text.h"
#include "testing/win32/watchdog.h"
#include "testing/win32/wine_path.h"

#include <gtest/gtest.h>

namespace {

constexpr DWORD kRunLimitMs = 150000;

int FieldNamed(const std::string& name)
{
    return name == "other information" ? IDC_OTHER_INFO : name == "key phrase" ? IDC_KEY_PHRASE
                                                      : name == "login"           ? IDC_LOGIN
                                                                                  : 0;
}

const std::string& TextNamed(const PasswordInputs& inputs, const std::string& name)
{
    return name == "other information" ? inputs.strOtherInfo : name == "key phrase" ? inputs.strKeyPhrase
                                                                                     : inputs.strLogin;
}

// The first comment line names code page, seed and count.
std::string Origin(const std::string& text)
{
    const std::size_t start = text.rfind("# ", 0) == 0 ? 2 : 0;
    return text.substr(start, text.find_first_of(";\n") - start);
}

TEST(Agreement, TheLiveDialogGivesTheCliPasswordForEveryInput)
{
    ArmWatchdog("the agreement run", kRunLimitMs);
    const std::string path = WinePathOfVariable("MIRROWIN_AGREEMENT_FILE");
    ASSERT_FALSE(path.empty()) << "MIRROWIN_AGREEMENT_FILE names no file of the CLI's side";
    const std::optional<std::string> file = ReadWholeFile(path);
    ASSERT_TRUE(file) << "cannot read " << path;
    const std::string& text = *file;
    const std::vector<PasswordVector> cases = ParsePasswordVectors(text);
    ASSERT_FALSE(cases.empty()) << "no cases in " << path;
    const std::string origin = Origin(text);
    ASSERT_EQ(static_cast<int>(::GetACP()), cases[0].codePage)
        << "the test runs in another code page than the CLI's side (" << origin << ")";

    RunningProgram program("agreement_cp" + std::to_string(cases[0].codePage));
    ASSERT_TRUE(program.Start());
    int compared = 0;
    int refused = 0;
    std::vector<std::string> disagreements;
    const auto disagree = [&](std::size_t number, const PasswordVector& c, const std::string& what) {
        disagreements.push_back("case " + std::to_string(number) + ": " + what + "; " + DescribeInputs(c.inputs));
    };
    for (std::size_t number = 0; number < cases.size(); ++number) {
        const PasswordVector& c = cases[number];
        if (!c.refused.empty()) {
            const int field = FieldNamed(c.refused);
            const std::optional<std::wstring> typed = ToUtf16(TextNamed(c.inputs, c.refused));
            if (field == 0 || !typed) {
                disagree(number, c, "mirrowin-cli refused the " + c.refused + ", which is no field or no text");
                continue;
            }
            SetRemoteUtf16Text(program.Control(field), *typed);
            ++refused;
            const std::string held = program.Text(field);
            if (FromAnsiCodePage(held) == *typed)
                disagree(number, c, "the dialog's " + c.refused + " holds the text mirrowin-cli refused, as " +
                                        QuoteBytes(held));
            continue;
        }
        const std::optional<std::string> other = ToAnsiCodePage(c.inputs.strOtherInfo);
        const std::optional<std::string> key = ToAnsiCodePage(c.inputs.strKeyPhrase);
        const std::optional<std::string> login = ToAnsiCodePage(c.inputs.strLogin);
        if (!other || !key || !login) {
            disagree(number, c, "the CLI took a text the code page does not hold");
            continue;
        }
        program.SetText(IDC_OTHER_INFO, *other);
        program.SetText(IDC_KEY_PHRASE, *key);
        program.SetText(IDC_LOGIN, *login);
        program.SetText(IDC_MAX_CHARS, std::to_string(c.inputs.nMaxChars));
        program.SetChecked(IDC_ALLOW_DIGITS, c.inputs.bAllowDigits != 0);
        if (program.Text(IDC_OTHER_INFO) != *other || program.Text(IDC_KEY_PHRASE) != *key ||
            program.Text(IDC_LOGIN) != *login) {
            disagree(number, c, "a field did not take its text as given");
            continue;
        }
        program.SetText(IDC_PASSWORD, "");
        program.Click(IDC_CREATE_PASSWORD);
        ++compared;
        const std::string shown = program.Text(IDC_PASSWORD);
        if (shown != c.password)
            disagree(number, c,
                     "the dialog shows " + QuoteBytes(shown) + ", mirrowin-cli gave " + QuoteBytes(c.password));
        ASSERT_TRUE(program.IsRunning()) << "case " << number << " ended the program (" << origin << ")";
    }
    DisarmWatchdog();
    std::cout << origin << ": " << compared << " compared through the live dialog, " << refused
              << " refused by mirrowin-cli and not held by the dialog's field either, " << disagreements.size()
              << " disagreements\n";
    for (const std::string& d : disagreements)
        ADD_FAILURE() << d << " (" << origin << ")";
}

} // namespace
