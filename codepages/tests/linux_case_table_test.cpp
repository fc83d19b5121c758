#include "codepages/linux_case_table.h"

#include "codepages/code_pages.h"
#include "testing/text/byte_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string UpperCased(const CaseTable& table, std::string text)
{
    table.UpperCase(reinterpret_cast<unsigned char*>(text.data()), text.size());
    return text;
}

struct UpperCaseCase {
    int codePage;
    const char* what;
    std::string text;
    std::string expected;
};

// The upper-casing that Windows gives for these code pages (measured): the
// system upper-cases a letter only to its own capital, and only when the code
// page holds that capital.
TEST(BuildLinuxCaseTable, UpperCasesAsTheSystemAnsiCodePageDoes)
{
    const UpperCaseCase cases[] = {
        {1252, "ASCII", "abc xyz 123", "ABC XYZ 123"},
        {1252, "accented letters", "\xE0\xE9\xF1\xFE\x9A\x9C\x9E", "\xC0\xC9\xD1\xDE\x8A\x8C\x8E"},
        {1252, "y with diaeresis to 0x9F", "\xFF", "\x9F"},
        {1252, "sharp s, micro, ordinals, f with hook stay", "\xDF\xB5\xAA\xBA\x83", "\xDF\xB5\xAA\xBA\x83"},
        {1252, "division sign is no letter", "\xF7", "\xF7"},
        {1251, "Cyrillic", "\xE0\xFF\xB8\xA2\xB3\xBF", "\xC0\xDF\xA8\xA1\xB2\xAF"},
        {1253, "micro and final sigma stay; sigma changes", "\xB5\xF2\xF3", "\xB5\xF2\xD3"},
        {1253, "accented alpha", "\xDC", "\xA2"},
        {1254, "dotless i stays, i goes to I", "\xFD" "i", "\xFD" "I"},
        {1254, "g with breve", "\xF0", "\xD0"},
        {1250, "Central European", "\xB9\xE8\xBE", "\xA5\xC8\xBC"},
        {932, "full-width letters as pairs", "\x82\x81\x82\x9A", "\x82\x60\x82\x79"},
        {932, "Greek and Cyrillic pairs", "\x83\xBF\x84\x70", "\x83\x9F\x84\x40"},
        {932, "trail bytes like 'a', '\\', '|' never change alone", "\x83\x61\x83\x5C\x83\x7C", "\x83\x61\x83\x5C\x83\x7C"},
        {932, "half-width katakana are no letters", "\xB1\xB6", "\xB1\xB6"},
        {932, "a pair that is no character stays", "\xE9\xFF", "\xE9\xFF"},
        {936, "full-width letters", "\xA3\xE1", "\xA3\xC1"},
        {949, "full-width letters", "\xA3\xE1", "\xA3\xC1"},
        {1361, "ASCII around a lead byte", "a\xD9\x61", "A\xD9\x61"},
    };
    for (const UpperCaseCase& c : cases) {
        const std::optional<CaseTable> table = BuildLinuxCaseTable(c.codePage);
        ASSERT_TRUE(table) << c.codePage;
        const std::string got = UpperCased(*table, c.text);
        EXPECT_EQ(got, c.expected) << c.codePage << ", " << c.what << ": got " << HexBytes(got) << ", expected "
                                   << HexBytes(c.expected);
    }
}

TEST(BuildLinuxCaseTable, GivesEverySupportedCodePageItsFixedLeadBytes)
{
    for (const CodePageInfo& codePage : SupportedCodePages()) {
        const std::optional<CaseTable> table = BuildLinuxCaseTable(codePage.number);
        ASSERT_TRUE(table) << codePage.number;
        CaseTable expected;
        expected.SetLeadBytes(FixedLeadByteRanges(codePage.number));
        for (int b = 0; b < 256; ++b)
            EXPECT_EQ(table->IsLeadByte(static_cast<unsigned char>(b)), expected.IsLeadByte(static_cast<unsigned char>(b)))
                << codePage.number << " byte " << b;
        for (int b = 'a'; b <= 'z'; ++b)
            EXPECT_EQ(table->UpperOfByte(static_cast<unsigned char>(b)), b - 32) << codePage.number;
    }
}

TEST(BuildLinuxCaseTable, KnowsNoOtherCodePage)
{
    for (int codePage : {0, 437, 850, 65001, 20932})
        EXPECT_FALSE(BuildLinuxCaseTable(codePage)) << codePage;
}

} // namespace
