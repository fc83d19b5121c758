#include "derive/case_table.h"

#include "derive/lead_bytes.h"
#include "testing/vectors/password_vectors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string UpperCased(const CaseTable& table, std::string text)
{
    table.UpperCase(reinterpret_cast<unsigned char*>(text.data()), text.size());
    return text;
}

TEST(CaseTable, KnowingNothingUpperCasesOnlyAsciiLetters)
{
    const CaseTable table;
    std::string all;
    std::string expected;
    for (int b = 1; b < 256; ++b) {
        all += static_cast<char>(b);
        expected += static_cast<char>(b >= 'a' && b <= 'z' ? b - 32 : b);
    }
    EXPECT_EQ(UpperCased(table, all), expected);
    EXPECT_FALSE(table.HasLeadBytes());
}

// A small double-byte table: lead bytes 0x81..0x84, the pair 82 81 upper-cases
// to 82 60, 84 70 to 84 40; the single byte 0xE9 to 0xC9.
CaseTable SmallDoubleByteTable()
{
    CaseTable table;
    table.SetLeadBytes(std::span<const LeadByteRange>{{{0x81, 0x84}}});
    table.SetSingleByte(0xE9, true, 0xC9);
    EXPECT_TRUE(table.SetDoubleByteUpper(0x8281, 0x8260));
    EXPECT_TRUE(table.SetDoubleByteUpper(0x8470, 0x8440));
    return table;
}

TEST(CaseTable, UpperCasesPairsAsWholesAndNeverTrailBytesAlone)
{
    const CaseTable table = SmallDoubleByteTable();
    const struct {
        std::string text;
        std::string expected;
        std::size_t wholeLength; // of the whole characters, without a lead byte at the very end
    } cases[] = {
        {"\x82\x81", "\x82\x60", 2},
        {"a\x82\x81z", "A\x82\x60Z", 4},
        {"\x84p", "\x84@", 2},                 // trail 'p' changes only with its pair
        {"\x83p\x83\\\x83|", "\x83p\x83\\\x83|", 6}, // pairs without a capital stay
        {"\x82\x82\x81", "\x82\x82\x81", 2},   // 82 82 is one character, 81 then ends the text
        {"ab\x82", "AB\x82", 2},               // a lead byte at the very end stays
        {"\x82", "\x82", 0},
        {"\xE9\x81\xE9", "\xC9\x81\xE9", 3},   // E9 after a lead byte is a trail byte
        {"", "", 0},
    };
    for (const auto& c : cases) {
        std::string got = c.text;
        const std::size_t whole = table.UpperCase(reinterpret_cast<unsigned char*>(got.data()), got.size());
        EXPECT_EQ(got, c.expected) << QuoteBytes(c.text) << ": got " << QuoteBytes(got) << ", expected "
                                   << QuoteBytes(c.expected);
        EXPECT_EQ(whole, c.wholeLength) << QuoteBytes(c.text) << ": got whole length " << whole << ", expected "
                                        << c.wholeLength;
    }
}

TEST(CaseTable, RefusesAPairMappingThatIsNotOneTwoByteCharacter)
{
    CaseTable table = SmallDoubleByteTable();
    const CaseTable before = table;
    EXPECT_FALSE(table.SetDoubleByteUpper(0x9081, 0x8260)) << "90 is no lead byte";
    EXPECT_FALSE(table.SetDoubleByteUpper(0x8282, 0x4141)) << "the capital must start with a lead byte";
    EXPECT_FALSE(table.SetDoubleByteUpper(0x8282, 0x8200)) << "the capital must not end in a zero byte";
    EXPECT_EQ(table, before);
}

TEST(CaseTable, LeadBytesAreNeverSingleByteLetters)
{
    CaseTable table;
    table.SetSingleByte(0x82, true, 0xA2);
    table.SetLeadByte(0x82);
    EXPECT_EQ(UpperCased(table, "\x82"), "\x82");
    EXPECT_EQ(UpperCased(table, "\x82q"), "\x82q");
}

TEST(CaseTable, HasPlainAsciiWhileBytesBelow0x80UpperCaseAsAsciiDoes)
{
    CaseTable table;
    EXPECT_TRUE(table.HasPlainAscii());
    table.SetSingleByte(0xE9, true, 0xC9);
    table.SetLeadByte(0x82);
    EXPECT_TRUE(table.HasPlainAscii()) << "bytes from 0x80 up play no part";

    table.SetSingleByte('a', false, 0);
    EXPECT_FALSE(table.HasPlainAscii()) << "'a' no longer upper-cases";
    table.SetSingleByte('a', true, 'A');
    EXPECT_TRUE(table.HasPlainAscii()) << "'a' upper-cases again";

    const struct {
        const char* what;
        unsigned char byte;
        unsigned char upper;
    } changes[] = {{"a letter to another byte", 'q', 'X'},
                   {"a symbol upper-cased", '{', '['},
                   {"a control byte upper-cased", '\t', 'T'},
                   {"the last ASCII byte upper-cased", 0x7F, 'A'}};
    for (const auto& change : changes) {
        CaseTable changed;
        changed.SetSingleByte(change.byte, true, change.upper);
        EXPECT_FALSE(changed.HasPlainAscii()) << change.what;
    }
    CaseTable asciiLead;
    asciiLead.SetLeadByte('q');
    EXPECT_FALSE(asciiLead.HasPlainAscii()) << "an ASCII lead byte";
}

TEST(FixedLeadByteRanges, MarkExactlyTheFixedRangesOfTheFiveDoubleByteCodePages)
{
    const struct {
        int codePage;
        std::string leadBytes; // one character per byte 0x80..0xFF: 'L' lead, '.' not
    } cases[] = {
        {932, std::string(1, '.') + std::string(0x1F, 'L') + std::string(0x40, '.') + std::string(0x1D, 'L') +
                  std::string(3, '.')},
        {936, "." + std::string(0x7E, 'L') + "."},
        {949, "." + std::string(0x7E, 'L') + "."},
        {950, "." + std::string(0x7E, 'L') + "."},
        {1361, "." + std::string(0x53, 'L') + std::string(4, '.') + std::string(7, 'L') + "." +
                   std::string(0x1A, 'L') + std::string(6, '.')},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.leadBytes.size(), 128u);
        CaseTable table;
        table.SetLeadBytes(FixedLeadByteRanges(c.codePage));
        std::string got;
        for (int b = 0x80; b < 0x100; ++b)
            got += table.IsLeadByte(static_cast<unsigned char>(b)) ? 'L' : '.';
        for (int b = 0; b < 0x80; ++b)
            EXPECT_FALSE(table.IsLeadByte(static_cast<unsigned char>(b))) << c.codePage << " byte " << b;
        EXPECT_EQ(got, c.leadBytes) << "code page " << c.codePage;
    }
    for (int codePage : {0, 1252, 1251, 874, 20932})
        EXPECT_TRUE(FixedLeadByteRanges(codePage).empty()) << "code page " << codePage;
}

} // namespace
