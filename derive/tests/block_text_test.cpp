#include "derive/block_text.h"

#include "testing/text/byte_text.h"
#include "testing/vectors/password_vectors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

PasswordInputs Texts(std::string otherInfo, std::string keyPhrase, std::string login)
{
    PasswordInputs inputs;
    inputs.strOtherInfo = std::move(otherInfo);
    inputs.strKeyPhrase = std::move(keyPhrase);
    inputs.strLogin = std::move(login);
    return inputs;
}

struct BlockTextCase {
    PasswordInputs inputs;
    int blockNumber;
    std::string expected;
};

TEST(PrepareBlockText, JoinsOtherInfoKeyPhraseLoginAndSuffixStrippedAndUpperCased)
{
    const BlockTextCase cases[] = {
        {Texts("", "", ""), 0, "0QV1"},
        {Texts("", "", ""), 1, "1QV2"},
        {Texts("site", "key", "me"), 0, "SITEKEYME0QV1"},
        {Texts("site", "key", "me"), 1, "SITEKEYME1QV2"},
        {Texts("example.com", "correct horse", "a,b"), 0, "EXAMPLECOMCORRECTHORSEAB0QV1"},
        {Texts(" . ,", "   ", ",.,. "), 0, "0QV1"},
        // Only blanks, full stops and commas go; other punctuation and
        // control bytes stay, and bytes from 0x80 up are not letters here.
        {Texts("a\tb-c!", "x_y;z", "\xE9\xA0"), 0, "A\tB-C!X_Y;Z\xE9\xA0" "0QV1"},
        {Texts("", "", ""), 10, "10QV11"},
    };
    const CaseTable asciiOnly;
    for (const BlockTextCase& c : cases) {
        const std::string got = PrepareBlockText(c.inputs, c.blockNumber, asciiOnly);
        EXPECT_EQ(got, c.expected) << DescribeInputs(c.inputs) << " block " << c.blockNumber << ": got "
                                   << QuoteBytes(got) << ", expected " << QuoteBytes(c.expected);
    }
}

TEST(PrepareBlockText, UpperCasesAfterStripping)
{
    // A lead byte followed by a blank pairs with the byte after the blank.
    CaseTable table;
    table.SetLeadByte(0x82);
    ASSERT_TRUE(table.SetDoubleByteUpper(0x8281, 0x8260));
    const std::string got = PrepareBlockText(Texts("", "\x82 \x81", ""), 0, table);
    EXPECT_EQ(got, "\x82\x60" "0QV1") << "got " << QuoteBytes(got);
}

TEST(PrepareBlockText, ALeadByteAtTheEndOfTheTextsTakesTheSuffixDigitAsTrailByte)
{
    // A made-up mapping of the pair 82 30 shows that '0' is its trail byte.
    CaseTable table;
    table.SetLeadByte(0x82);
    ASSERT_TRUE(table.SetDoubleByteUpper(0x8230, 0x8239));
    const std::string got = PrepareBlockText(Texts("", "", "q\x82"), 0, table);
    EXPECT_EQ(got, "Q\x82" "9QV1") << "got " << QuoteBytes(got);
}

} // namespace
