#include "framework/cstring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CString, FormatWritesTextOfAnyLength)
{
    CString text;
    text.Format("Unknown Error (%d) occurred.", -1);
    EXPECT_STREQ(text, "Unknown Error (-1) occurred.");

    const std::string longWord(5000, 'x');
    text.Format("%s|%d", longWord.c_str(), 7);
    EXPECT_EQ(text.GetLength(), 5002);
    EXPECT_EQ(text.str(), longWord + "|7");
}

TEST(CString, HoldsNoZeroByteInside)
{
    const CString cut(std::string_view("ab\0cd", 5));
    EXPECT_EQ(cut.GetLength(), 2);
    CString grown("ab");
    grown += '\0';
    EXPECT_EQ(grown.GetLength(), 2);
    EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());
}

} // namespace
