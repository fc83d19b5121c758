#include "testing/text/byte_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string EveryByte()
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

TEST(EscapeBytes, ShowsEveryByteInPrintableAsciiWithoutTabsAndReadsBack)
{
    const std::string escaped = EscapeBytes(EveryByte());
    for (const char c : escaped)
        ASSERT_TRUE(c >= 0x20 && c < 0x7F) << "byte " << static_cast<int>(static_cast<unsigned char>(c));
    EXPECT_EQ(UnescapeBytes(escaped), EveryByte());
}

TEST(EscapeBytes, WritesTheNamedEscapesAndHexForTheRest)
{
    const struct {
        std::string bytes;
        std::string escaped;
    } cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"[Settings]\r\nMax Chars=8\r\n", "[Settings]\\r\\nMax Chars=8\\r\\n"},
        {"tab\there", "tab\\there"},
        {"a \"quoted\" \\ b", "a \\\"quoted\\\" \\\\ b"},
        {std::string("\0\x01\x1F\x7F", 4), "\\x00\\x01\\x1F\\x7F"},
        {"caf\xE9 \x82\xA0", "caf\\xE9 \\x82\\xA0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeBytes(c.bytes), c.escaped);
        EXPECT_EQ(QuoteBytes(c.bytes), "\"" + c.escaped + "\"");
    }
}

TEST(UnescapeBytes, TakesEitherCaseOfHexAndRefusesEveryOtherEscape)
{
    EXPECT_EQ(UnescapeBytes("\\xe9\\xE9\\x0a"), "\xE9\xE9\n");
    for (const char* bad : {"\\", "a\\", "\\q", "\\0", "\\x", "\\x4", "\\xG0", "\\x+1", "\\x-1", "\\ x41"})
        EXPECT_EQ(UnescapeBytes(bad), std::nullopt) << bad;
}

TEST(HexBytes, WritesTwoDigitsABytePutApart)
{
    EXPECT_EQ(HexBytes(""), "");
    EXPECT_EQ(HexBytes("a"), "61");
    EXPECT_EQ(HexBytes(std::string("\xE0\x00\x0F", 3)), "E0 00 0F");
}

} // namespace
