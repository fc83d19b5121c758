// The Win32 case table of the ANSI code page, run under Wine in several
// locales: each run must really be in the code page of its locale, and the
// table must give the frozen passwords of that code page.
#include "ansi_case_table.h"

#include "derive_password.h"
#include "password_vectors.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The ANSI code page each test locale must give.
UINT ExpectedCodePage()
{
    const char* locale = std::getenv("LC_ALL");
    const struct {
        const char* prefix;
        UINT codePage;
    } locales[] = {{"en_US", 1252}, {"ru_RU", 1251}, {"ja_JP", 932}};
    for (const auto& l : locales)
        if (locale && std::strncmp(locale, l.prefix, std::strlen(l.prefix)) == 0)
            return l.codePage;
    return 0;
}

TEST(AnsiCaseTable, RunsInTheCodePageOfItsLocale)
{
    ASSERT_NE(ExpectedCodePage(), 0u) << "LC_ALL names no test locale";
    EXPECT_EQ(GetACP(), ExpectedCodePage());
}

TEST(AnsiCaseTable, GivesTheFrozenPasswordsOfItsCodePage)
{
    const CaseTable table = BuildAnsiCaseTable();
    int checked = 0;
    for (const PasswordVector& v : FrozenPasswordVectors()) {
        if (v.codePage != static_cast<int>(GetACP()))
            continue;
        ++checked;
        const std::string got = DerivePassword(v.inputs, table);
        EXPECT_EQ(got, v.password) << "line " << v.line << " " << DescribeInputs(v.inputs) << ": got "
                                   << QuoteBytes(got) << ", expected " << QuoteBytes(v.password);
    }
    EXPECT_GT(checked, 0) << "no vectors for code page " << GetACP();
}

} // namespace
