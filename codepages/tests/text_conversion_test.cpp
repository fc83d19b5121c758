#include "codepages/text_conversion.h"

#include <gtest/gtest.h>

#include <optional>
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
        // Letters 1258 and 1255 hold only as a letter and combining marks,
        // which the converter writes for the letter whole: the Windows
        // program's fields read them as '?'. Typed as the letter and the
        // marks, as the system's keyboard sends them, they are taken.
        {1258, "\u1EA1", "", Error::HeldOnlyDecomposed},
        {1258, "vi\u1EC7t", "", Error::HeldOnlyDecomposed},
        {1258, "\u00E3", "", Error::HeldOnlyDecomposed},
        {1258, "a\u0323", "a\xF2", Error::None},
        {1258, "vi\u00EA\u0323t \u00E0 \u0103", "vi\xEA\xF2t \xE0 \xE3", Error::None},
        {1255, "\uFB2C", "", Error::HeldOnlyDecomposed},
        {1255, "\u05E9\u05BC\u05C1", "\xF9\xCC\xD1", Error::None},
        {1255, "\u05E9", "\xF9", Error::None},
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

ConvertedText WithError(Error error)
{
    ConvertedText converted;
    converted.error = error;
    return converted;
}

TEST(DescribeConversionError, NamesTheFieldAndTheCodePage)
{
    for (const RefusedText refusedText : {RefusedText::Secret, RefusedText::Shown}) {
        const std::string message = DescribeConversionError(WithError(Error::NotInCodePage), "key phrase", 932, refusedText);
        EXPECT_NE(message.find("key phrase"), std::string::npos) << message;
        EXPECT_NE(message.find("932"), std::string::npos) << message;
        EXPECT_NE(DescribeConversionError(WithError(Error::InvalidUtf8), "login", 1252, refusedText).find("login"),
                  std::string::npos);
        EXPECT_NE(DescribeConversionError(WithError(Error::ZeroCharacter), "other information", 1252, refusedText)
                      .find("other information"),
                  std::string::npos);
    }
}

// A shown text's message names the character and the code pages that hold
// it; a secret one's only the rule, in the same words for any character.
TEST(DescribeConversionError, NamesTheCharacterAndItsCodePagesOnlyForAShownText)
{
    const struct {
        int codePage;
        std::string utf8;
        const char* shown;
    } cases[] = {
        {1252, "caf\u200B",
         "the login holds U+200B, which code page 1252 does not hold exactly (characters it could only approximate "
         "are refused too); none of the code pages holds it"},
        {1252, "\u043A\u043B\u044E\u0447",
         "the login holds U+043A, which code page 1252 does not hold exactly (characters it could only approximate "
         "are refused too); code pages 932, 936, 949, 1251 and 1361 hold it"},
        {1251, "caf\u00E9",
         "the login holds U+00E9, which code page 1251 does not hold exactly (characters it could only approximate "
         "are refused too); code pages 936, 1250, 1252, 1254, 1256, 1257 and 1258 hold it"},
        {1252, "\u0E01",
         "the login holds U+0E01, which code page 1252 does not hold exactly (characters it could only approximate "
         "are refused too); code page 874 holds it"},
    };
    const std::string secret = "the login holds a character that code page 1252 does not hold exactly (characters it "
                               "could only approximate are refused too)";
    for (const auto& c : cases) {
        const CodePageCodec codec(*FindCodePage(c.codePage));
        const ConvertedText converted = ConvertUtf8ToCodePage(c.utf8, codec);
        ASSERT_EQ(converted.error, Error::NotInCodePage) << c.utf8;
        EXPECT_EQ(DescribeConversionError(converted, "login", c.codePage, RefusedText::Shown), c.shown);
        const std::string rule = DescribeConversionError(converted, "login", c.codePage, RefusedText::Secret);
        EXPECT_EQ(rule, secret.substr(0, secret.find("1252")) + std::to_string(c.codePage) +
                            secret.substr(secret.find("1252") + 4));
    }
    const CodePageCodec vietnamese(*FindCodePage(1258));
    const ConvertedText decomposed = ConvertUtf8ToCodePage("\u1EA1", vietnamese);
    ASSERT_EQ(decomposed.error, Error::HeldOnlyDecomposed);
    const std::string rule = DescribeConversionError(decomposed, "key phrase", 1258, RefusedText::Secret);
    EXPECT_EQ(rule, "the key phrase holds a letter that code page 1258 holds only as a letter and combining marks, "
                    "which the Windows program cannot be given as one character; type such a letter as the Windows "
                    "keyboard sends it (the letter, then its combining marks), and it works");
}

TEST(DescribeConversionError, NamesALetterHeldOnlyDecomposedAndTheLetterAndMarksToTypeInItsPlace)
{
    const struct {
        int codePage;
        std::string utf8;
        const char* expected;
    } cases[] = {
        {1258, "xin ch\u00E0o \u1EA1",
         "the login holds U+1EA1, which the Windows program cannot be given as one character in code page 1258; "
         "type it as U+0061 U+0323 (its letter, then its combining mark), as the Windows keyboard sends it, and "
         "it works"},
        {1258, "\u1EA5", // a with circumflex and acute: the code page holds a with circumflex
         "the login holds U+1EA5, which the Windows program cannot be given as one character in code page 1258; "
         "type it as U+00E2 U+0301 (its letter, then its combining mark), as the Windows keyboard sends it, and "
         "it works"},
        {1255, "\uFB2C",
         "the login holds U+FB2C, which the Windows program cannot be given as one character in code page 1255; "
         "type it as U+05E9 U+05BC U+05C1 (its letter, then its combining marks), as the Windows keyboard sends "
         "it, and it works"},
    };
    for (const auto& c : cases) {
        const CodePageCodec codec(*FindCodePage(c.codePage));
        const ConvertedText converted = ConvertUtf8ToCodePage(c.utf8, codec);
        ASSERT_EQ(converted.error, Error::HeldOnlyDecomposed) << c.utf8;
        EXPECT_EQ(DescribeConversionError(converted, "login", c.codePage, RefusedText::Shown), c.expected);
    }
}

// What the converter does in 1258 and 1255 and no other code page: every
// character it writes as more than one of the code page's characters is
// held only decomposed, and the code page's own characters stand for it.
TEST(CodePageCodec, TellsTheLettersHeldOnlyDecomposedFromThoseHeldExactly)
{
    for (const CodePageInfo& info : SupportedCodePages()) {
        const CodePageCodec codec(info);
        int decomposed = 0;
        for (char32_t c = 1; c < 0x10000; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            const std::optional<std::u32string> form = codec.DecomposedCharacter(c);
            if (!form)
                continue;
            ++decomposed;
            ASSERT_FALSE(codec.EncodeCharacter(c)) << info.number << " U+" << std::hex << unsigned(c);
            ASSERT_GE(form->size(), 2u);
            std::string bytes;
            for (char32_t part : *form) {
                const std::optional<std::string> partBytes = codec.EncodeCharacter(part);
                ASSERT_TRUE(partBytes) << info.number << " U+" << std::hex << unsigned(part);
                bytes += *partBytes;
            }
            EXPECT_EQ(codec.DecodeCharacter(bytes), c) << info.number << " U+" << std::hex << unsigned(c);
        }
        if (info.number == 1258)
            EXPECT_EQ(decomposed, 180);
        else if (info.number == 1255)
            EXPECT_EQ(decomposed, 34);
        else
            EXPECT_EQ(decomposed, 0) << info.number;
    }
}

} // namespace
