// Code page 932 only: where the system's own upper-casing of a pair and the
// table part ways.
#include "codepages/ansi_case_table.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

TEST(AnsiCaseTable932, KeepsAPairThatTheSystemWouldRewrite)
{
    ASSERT_EQ(GetACP(), 932u);
    // E9 FF is no character of 932; the system's upper-casing writes other
    // bytes for it, the table leaves it alone.
    char rewritten[] = "\xE9\xFF";
    CharUpperBuffA(rewritten, 2);
    ASSERT_STRNE(rewritten, "\xE9\xFF") << "the system no longer rewrites the pair";
    const CaseTable table = BuildAnsiCaseTable();
    EXPECT_EQ(table.UpperOfPair(0xE9FF), 0xE9FF);
    unsigned char text[] = {0xE9, 0xFF, 'a'};
    table.UpperCase(text, sizeof text);
    EXPECT_EQ(text[0], 0xE9);
    EXPECT_EQ(text[1], 0xFF);
    EXPECT_EQ(text[2], 'A');
}

} // namespace
