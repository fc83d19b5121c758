#include "fields/int_parse.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct ParseCase {
    std::string text;
    std::optional<int> expected;
};

std::string Describe(const std::optional<int>& value)
{
    return value ? std::to_string(*value) : std::string("failure");
}

TEST(ParseDialogInt, AcceptsBlanksSignDigitsBlanksAndNothingElse)
{
    const ParseCase cases[] = {
        {"-5", -5},
        {"0", 0},
        {"17", 17},
        {"08", 8},
        {"+3", 3},
        {"-0", 0},
        {"  12  ", 12},
        {"\t7\t", 7},
        {" \t -42 \t ", -42},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"1 2", std::nullopt},
        {"- 3", std::nullopt},
        {"+-3", std::nullopt},
        {"12abc", std::nullopt},
        {"abc", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
        {"1.0", std::nullopt},
        {"3\n", std::nullopt},
        {"\xEF\xBC\x91", std::nullopt}, // a full-width digit one in UTF-8
    };
    for (const auto& c : cases) {
        const std::optional<int> got = ParseDialogInt(c.text);
        EXPECT_EQ(got, c.expected) << "text \"" << c.text << "\": got " << Describe(got) << ", expected "
                                   << Describe(c.expected);
    }
}

TEST(ParseDialogInt, FailsOutsideTheSigned32BitRangeInsteadOfWrapping)
{
    const ParseCase cases[] = {
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999", std::nullopt},
        {"4294967296", std::nullopt},   // would wrap to 0
        {"4294967301", std::nullopt},   // would wrap to 5
        {"-4294967295", std::nullopt},  // would wrap to 1
        {std::string(30, '9'), std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<int> got = ParseDialogInt(c.text);
        EXPECT_EQ(got, c.expected) << "text \"" << c.text << "\": got " << Describe(got);
    }
}

TEST(ParseDialogInt, TheWholeTextMustFitIn31Characters)
{
    const ParseCase cases[] = {
        {std::string(29, ' ') + "12", 12},                 // 31 characters
        {std::string(30, ' ') + "12", std::nullopt},       // 32
        {"12" + std::string(29, ' '), 12},                 // 31
        {"12" + std::string(30, ' '), std::nullopt},       // 32
        {std::string(29, '0') + "12", 12},                 // 31 digits, small value
        {std::string(30, '0') + "12", std::nullopt},       // 32 digits
        {std::string(40, '1'), std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<int> got = ParseDialogInt(c.text);
        EXPECT_EQ(got, c.expected) << "text of " << c.text.size() << " characters: got " << Describe(got)
                                   << ", expected " << Describe(c.expected);
    }
}

} // namespace
