#include "codepages/text_conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Error = ConvertedText::Error;

struct ConversionCase {
    int codePage;
    std::string utf8;
    std::string expected;
    Error error;
};

TEST(ConvertUtf8ToCodePage, TakesOnlyCharactersTheCodePageHoldsExactly)
{
    const ConversionCase cases[] = {
        {1252, "plain ASCII", "plain ASCII", Error::None},
        {1252, "", "", Error::None},
        {1252, "café ÿ €", "caf\xE9 \xFF \x80", Error::None},
        {1252, "пароль", "", Error::NotInCodePage},
        {1251, "пароль Ёё", "\xEF\xE0\xF0\xEE\xEB\xFC \xA8\xB8", Error::None},
        {932, "パスワード", "\x83\x70\x83\x58\x83\x8F\x81\x5B\x83\x68", Error::None},
        {932, "髙ⅰ", "\xFB\xFC\xFA\x40", Error::None},
        {932, "\\~", "\\~", Error::None},
        // One-way best fits of the converter: refused like any other character
        // the code page lacks.
        {932, "‖", "", Error::NotInCodePage},
        {932, "−", "", Error::NotInCodePage},
        {932, "〜", "", Error::NotInCodePage},
        {932, "¢", "", Error::NotInCodePage},
        {932, "£", "", Error::NotInCodePage},
        {932, "¬", "", Error::NotInCodePage},
        {932, "ok 😀", "", Error::NotInCodePage},
        {936, "密码", "\xC3\xDC\xC2\xEB", Error::None},
        {1252, std::string("a\0b", 3), "", Error::ZeroCharacter},
        {1252, "\xC3", "", Error::InvalidUtf8},
        {1252, "\xC0\xAF", "", Error::InvalidUtf8},
        {1252, "\xED\xA0\x80", "", Error::InvalidUtf8},
        {1252, "\xFF", "", Error::InvalidUtf8},
    };
    for (const ConversionCase& c : cases) {
        const CodePageCodec codec(*FindCodePage(c.codePage));
        ASSERT_TRUE(codec.IsOpen()) << c.codePage;
        const ConvertedText got = ConvertUtf8ToCodePage(c.utf8, codec);
        EXPECT_EQ(got.error, c.error) << c.codePage << " \"" << c.utf8 << "\"";
        EXPECT_EQ(got.bytes, c.expected) << c.codePage << " \"" << c.utf8 << "\"";
    }
}

TEST(DescribeConversionError, NamesTheFieldAndTheCodePage)
{
    const std::string message = DescribeConversionError(Error::NotInCodePage, "key phrase", 932);
    EXPECT_NE(message.find("key phrase"), std::string::npos) << message;
    EXPECT_NE(message.find("932"), std::string::npos) << message;
    EXPECT_NE(DescribeConversionError(Error::InvalidUtf8, "login", 1252).find("login"), std::string::npos);
    EXPECT_NE(DescribeConversionError(Error::ZeroCharacter, "other information", 1252).find("other information"),
              std::string::npos);
}

} // namespace
