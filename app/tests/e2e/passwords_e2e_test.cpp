// The frozen passwords through the live dialog of the real program, in the
// code page of the locale the test runs in (the program inherits it, and both
// processes must share it for the texts to arrive as the same bytes). A
// vector whose bytes are no valid text of the code page cannot be typed into
// a field at all; those are covered by the engine's tests with the same
// system case table, and are listed here as skipped.

#include <iostream>
#include <string>

#include "app/resource.h"
#include "testing/e2e/remote_window.h"
#include "testing/e2e/running_program.h"
#include "testing/vectors/password_vectors.h"
#include "testing/win32/win_test.h"

namespace {


// Whether `bytes` are text of the ANSI code page that survives the way into
// a control and back.
bool IsTypeable(const std::string& bytes)
{
    if (bytes.empty())
        return true;
    const int units = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
                                            nullptr, 0);
    if (units <= 0)
        return false;
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), units);
    std::string back(bytes.size() * 2 + 2, '\0');
    const int written = ::WideCharToMultiByte(CP_ACP, 0, wide.data(), units, back.data(), static_cast<int>(back.size()),
                                              nullptr, nullptr);
    back.resize(static_cast<std::size_t>(written > 0 ? written : 0));
    return back == bytes;
}

using FrozenPasswords = WindowTest;

TEST_F(FrozenPasswords, TheLiveDialogShowsTheFrozenPasswordOfEveryVectorOfItsCodePage)
{
    ASSERT_NE(TestLocaleCodePage(), 0) << "not started in a test locale (MIRROWIN_TEST_CODE_PAGE)";
    ASSERT_EQ(static_cast<int>(::GetACP()), TestLocaleCodePage());
    const int codePage = static_cast<int>(::GetACP());

    RunningProgram program("passwords_cp" + std::to_string(codePage));
    ASSERT_TRUE(program.Start());
    int checked = 0;
    for (const PasswordVector& v : FrozenPasswordVectors()) {
        if (v.codePage != codePage && !IsAsciiOnly(v))
            continue;
        const PasswordInputs& in = v.inputs;
        if (!IsTypeable(in.strOtherInfo) || !IsTypeable(in.strKeyPhrase) || !IsTypeable(in.strLogin)) {
            std::cout << "skipped, no text of code page " << codePage << ": " << DescribeVector(v) << "\n";
            continue;
        }
        ++checked;
        program.SetText(IDC_OTHER_INFO, in.strOtherInfo);
        program.SetText(IDC_KEY_PHRASE, in.strKeyPhrase);
        program.SetText(IDC_LOGIN, in.strLogin);
        program.SetText(IDC_MAX_CHARS, std::to_string(in.nMaxChars));
        // The check box gives 1 for any digits option that is not 0.
        program.SetChecked(IDC_ALLOW_DIGITS, in.bAllowDigits != 0);
        program.SetText(IDC_PASSWORD, "");
        program.Click(IDC_CREATE_PASSWORD);
        const std::string got = program.Text(IDC_PASSWORD);
        EXPECT_EQ(got, v.password) << DescribeMismatch(v, got);
    }
    EXPECT_GT(checked, 0);
    std::cout << checked << " vectors through the dialog in code page " << codePage << "\n";
}

} // namespace
