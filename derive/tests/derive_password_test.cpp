#include "derive/derive_password.h"

#include "derive/password_block.h"
#include "testing/vectors/password_vectors.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace {

PasswordInputs Inputs(std::int32_t maxChars, std::int32_t allowDigits)
{
    PasswordInputs inputs;
    inputs.strOtherInfo = "example.com";
    inputs.strKeyPhrase = "correct horse battery staple";
    inputs.strLogin = "alice";
    inputs.nMaxChars = maxChars;
    inputs.bAllowDigits = allowDigits;
    return inputs;
}

TEST(DerivePassword, CutsTheComposedTextAtMaxChars)
{
    const CaseTable table;
    for (const std::int32_t digits : {0, 1}) {
        const std::string block0 = MakePasswordBlock(Inputs(8, digits), 0, table);
        const std::string block1 = MakePasswordBlock(Inputs(8, digits), 1, table);
        const std::string shortText = block0 + " ";
        const std::string longText = block0 + block1 + " ";
        const struct {
            std::int32_t maxChars;
            std::string expected;
        } cases[] = {
            {0, ""},
            {1, block0.substr(0, 1)},
            {2, block0.substr(0, 2)},
            {8, block0},
            {9, block0 + block1.substr(0, 1)},
            {16, block0 + block1},
            {17, longText},
            // Outside the composed text: uncut.
            {18, longText},
            {INT32_MAX, longText},
            {-1, shortText},
            {INT32_MIN, shortText},
        };
        for (const auto& c : cases) {
            const std::string got = DerivePassword(Inputs(c.maxChars, digits), table);
            EXPECT_EQ(got, c.expected) << "max chars " << c.maxChars << ", digits " << digits << ": got \"" << got
                                       << "\", expected \"" << c.expected << "\"";
        }
    }
}

TEST(DerivePassword, ShorterPasswordsArePrefixesOfLongerOnes)
{
    const CaseTable table;
    for (const std::int32_t digits : {0, 1}) {
        const std::string full = DerivePassword(Inputs(17, digits), table);
        ASSERT_EQ(full.size(), 17u);
        for (std::int32_t n = 0; n <= 17; ++n)
            EXPECT_EQ(DerivePassword(Inputs(n, digits), table), full.substr(0, n)) << "max chars " << n;
    }
}

TEST(MakePasswordBlock, IgnoresMaxCharsAndTreatsEveryNonZeroDigitsOptionAlike)
{
    const CaseTable table;
    for (const int block : {0, 1}) {
        const std::string reference = MakePasswordBlock(Inputs(8, 1), block, table);
        for (const std::int32_t maxChars : {INT32_MIN, -1, 0, 9, 17, INT32_MAX})
            EXPECT_EQ(MakePasswordBlock(Inputs(maxChars, 1), block, table), reference) << "max chars " << maxChars;
        for (const std::int32_t digits : {2, -1, INT32_MIN, INT32_MAX})
            EXPECT_EQ(MakePasswordBlock(Inputs(8, digits), block, table), reference) << "digits " << digits;
    }
}

TEST(MakePasswordBlock, LettersOnlyWithoutDigitsAndADigitInEveryBlockWithThem)
{
    const CaseTable table;
    for (int i = 0; i < 500; ++i) {
        PasswordInputs inputs = Inputs(16, 0);
        inputs.strKeyPhrase = "phrase " + std::to_string(i);
        for (const int block : {0, 1}) {
            inputs.bAllowDigits = 0;
            const std::string letters = MakePasswordBlock(inputs, block, table);
            ASSERT_EQ(letters.size(), 8u);
            EXPECT_EQ(letters.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << letters;
            EXPECT_NE(std::string("abcdefghopqrstuv").find(letters[7]), std::string::npos) << letters;

            inputs.bAllowDigits = 1;
            const std::string mixed = MakePasswordBlock(inputs, block, table);
            ASSERT_EQ(mixed.size(), 8u);
            EXPECT_EQ(mixed.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos) << mixed;
            EXPECT_NE(mixed.find_first_of("0123456789"), std::string::npos) << mixed;
            EXPECT_NE(std::string("abcdefgh6789").find(mixed[7]), std::string::npos) << mixed;
        }
    }
}

TEST(DerivePassword, WithoutAnInstalledTableUsesTheTableThatKnowsOnlyAsciiLetters)
{
    PasswordInputs inputs = Inputs(16, 1);
    inputs.strKeyPhrase = "caf\xE9";
    EXPECT_EQ(DerivePassword(inputs), DerivePassword(inputs, CaseTable{}));
}

} // namespace
