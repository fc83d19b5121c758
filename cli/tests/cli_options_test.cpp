#include "cli/cli_options.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>
#include <vector>

namespace {

ParsedCommandLine Parse(const std::vector<std::string_view>& args)
{
    return ParseCommandLine(args);
}

struct ValidCase {
    std::vector<std::string_view> args;
    CliOptions expected;
};

CliOptions With(auto change)
{
    CliOptions options;
    change(options);
    return options;
}

TEST(ParseCommandLine, AcceptsEveryOptionInBothForms)
{
    const ValidCase cases[] = {
        {{}, CliOptions{}},
        {{"--other-info", "example.com", "--login", "alice"},
         With([](CliOptions& o) { o.otherInfo = "example.com"; o.login = "alice"; })},
        {{"--other-info=a=b", "--login="}, With([](CliOptions& o) { o.otherInfo = "a=b"; })},
        {{"--site", "https://login.example.co.uk/"}, With([](CliOptions& o) { o.site = "https://login.example.co.uk/"; })},
        {{"--site=a=b", "--site", ""}, With([](CliOptions& o) { o.site = ""; })},
        {{"--login", "-dash"}, With([](CliOptions& o) { o.login = "-dash"; })},
        {{"--max-chars", "16"}, With([](CliOptions& o) { o.maxChars = 16; })},
        {{"--max-chars=-2147483648"}, With([](CliOptions& o) { o.maxChars = INT32_MIN; })},
        {{"--max-chars", "2147483647"}, With([](CliOptions& o) { o.maxChars = INT32_MAX; })},
        {{"--max-chars", "+7"}, With([](CliOptions& o) { o.maxChars = 7; })},
        {{"--max-chars", "2"}, With([](CliOptions& o) { o.maxChars = 2; })},
        {{"--max-chars", "-1"}, With([](CliOptions& o) { o.maxChars = -1; })},
        {{"--digits"}, With([](CliOptions& o) { o.allowDigits = true; })},
        {{"--no-digits"}, With([](CliOptions& o) { o.allowDigits = false; })},
        {{"--no-digits", "--digits"}, With([](CliOptions& o) { o.allowDigits = true; })},
        {{"--code-page", "932"}, With([](CliOptions& o) { o.codePage = 932; })},
        {{"--code-page=1361"}, With([](CliOptions& o) { o.codePage = 1361; })},
        {{"--max-chars", "4", "--max-chars", "12"}, With([](CliOptions& o) { o.maxChars = 12; })},
        {{"--help"}, With([](CliOptions& o) { o.showHelp = true; })},
        {{"-h"}, With([](CliOptions& o) { o.showHelp = true; })},
        {{"--version"}, With([](CliOptions& o) { o.showVersion = true; })},
        {{"--copy"}, With([](CliOptions& o) { o.copy = true; })},
        {{"-c", "--clear-after", "0"}, With([](CliOptions& o) { o.copy = true; o.clearAfter = 0; })},
        {{"--clear-after=2147483647", "--copy"}, With([](CliOptions& o) { o.copy = true; o.clearAfter = INT32_MAX; })},
        {{"--capital"}, With([](CliOptions& o) { o.capital = true; })},
        {{"--symbol", "!", "--symbol=~"}, With([](CliOptions& o) { o.symbol = '~'; })},
        {{"--symbol", "'", "--capital"}, With([](CliOptions& o) { o.symbol = '\''; o.capital = true; })},
        {{"--rules", "minlength: 8; required: upper"}, With([](CliOptions& o) { o.rules = "minlength: 8; required: upper"; })},
        {{"--rules=", "--max-chars", "12"}, With([](CliOptions& o) { o.rules = ""; o.maxChars = 12; })},
        {{"--rules", "known", "--site", "example.com"},
         With([](CliOptions& o) { o.rules = "known"; o.site = "example.com"; })},
    };
    for (const ValidCase& c : cases) {
        const ParsedCommandLine parsed = Parse(c.args);
        std::string joined;
        for (std::string_view a : c.args)
            joined += std::string(a) + " ";
        ASSERT_TRUE(parsed.options) << joined << ": " << parsed.error;
        const CliOptions& got = *parsed.options;
        EXPECT_EQ(got.otherInfo, c.expected.otherInfo) << joined;
        EXPECT_EQ(got.site, c.expected.site) << joined;
        EXPECT_EQ(got.login, c.expected.login) << joined;
        EXPECT_EQ(got.maxChars, c.expected.maxChars) << joined;
        EXPECT_EQ(got.allowDigits, c.expected.allowDigits) << joined;
        EXPECT_EQ(got.codePage, c.expected.codePage) << joined;
        EXPECT_EQ(got.showHelp, c.expected.showHelp) << joined;
        EXPECT_EQ(got.showVersion, c.expected.showVersion) << joined;
        EXPECT_EQ(got.copy, c.expected.copy) << joined;
        EXPECT_EQ(got.clearAfter, c.expected.clearAfter) << joined;
        EXPECT_EQ(got.capital, c.expected.capital) << joined;
        EXPECT_EQ(got.symbol, c.expected.symbol) << joined;
        EXPECT_EQ(got.rules, c.expected.rules) << joined;
    }
}

struct ErrorCase {
    std::vector<std::string_view> args;
    std::string_view mustSay;
};

TEST(ParseCommandLine, RefusesBadArgumentsWithoutRepeatingThem)
{
    const ErrorCase cases[] = {
        {{"my secret phrase"}, "standard input"},
        {{"--login", "bob", "my secret phrase"}, "argument 3"},
        {{"-my-secret"}, "argument 1 is not an option"},
        {{"--My-Secret"}, "argument 1 is not an option"},
        {{"--my secret"}, "argument 1 is not an option"},
        {{"--my-secret!"}, "argument 1 is not an option"},
        {{"--my-very-long-secret"}, "argument 1 is not an option"},
        {{"--my-secret-"}, "argument 1 is not an option"},
        {{"---secret"}, "argument 1 is not an option"},
        {{"-\xC3\xA9"}, "argument 1 is not an option"},
        {{"--other-info", "x", "--Secret=phrase"}, "argument 3 is not an option"},
        {{"--key-phrase=my-secret"}, "standard input"},
        {{"--login"}, "--login needs a value"},
        {{"--site"}, "--site needs a value"},
        {{"--site", "example.com", "--other-info", "my-secret"}, "cannot be given together"},
        {{"--other-info=", "--site=my-secret"}, "cannot be given together"},
        {{"--max-chars"}, "--max-chars needs a value"},
        {{"--max-chars", "my-secret"}, "whole number of characters from 2 to 17"},
        {{"--max-chars", "0"}, "--max-chars 0 gives a password of fewer than 2 characters"},
        {{"--max-chars=1"}, "--max-chars 1 gives a password of fewer than 2 characters"},
        {{"--max-chars", "8x"}, "whole number"},
        {{"--max-chars", " 8"}, "whole number"},
        {{"--max-chars", "+-8"}, "whole number"},
        {{"--max-chars", ""}, "whole number"},
        {{"--max-chars", "2147483648"}, "whole number"},
        {{"--max-chars", "-2147483649"}, "whole number"},
        {{"--code-page", "437"}, "874, 932, 936, 949, 950, 1250"},
        {{"--code-page", "cp1252"}, "supported code pages"},
        {{"--digits=my-secret"}, "--digits takes no value"},
        {{"--help=my-secret"}, "--help takes no value"},
        {{"--copy=my-secret"}, "--copy takes no value"},
        {{"--copy", "--clear-after", "-1"}, "whole number of seconds"},
        {{"--copy", "--clear-after", "my-secret"}, "whole number of seconds"},
        {{"--copy", "--clear-after"}, "--clear-after needs a value"},
        {{"--clear-after", "10"}, "--clear-after is for --copy"},
        {{"--capital=my-secret"}, "takes no value"},
        {{"--symbol"}, "--symbol needs a value"},
        {{"--symbol", "my-secret"}, "one symbol"},
        {{"--symbol", "a"}, "one symbol"},
        {{"--symbol", "7"}, "one symbol"},
        {{"--symbol", " "}, "one symbol"},
        {{"--symbol", ""}, "one symbol"},
        {{"--symbol", "\xC2\xA7"}, "one symbol"},
        {{"--rules"}, "--rules needs a value"},
        {{"--rules", "required: upper", "--capital"}, "--rules chooses Capital and Symbol itself"},
        {{"--symbol", "!", "--rules", "known", "--site", "x.example"}, "--rules chooses Capital and Symbol itself"},
        {{"--rules", "known"}, "--rules known needs --site"},
        {{"--rules=known", "--other-info", "example.com"}, "--rules known needs --site"},
    };
    for (const ErrorCase& c : cases) {
        const ParsedCommandLine parsed = Parse(c.args);
        std::string joined;
        for (std::string_view a : c.args)
            joined += std::string(a) + " ";
        EXPECT_FALSE(parsed.options) << joined;
        EXPECT_NE(parsed.error.find(c.mustSay), std::string::npos) << joined << ": " << parsed.error;
        EXPECT_EQ(parsed.error.find("secret"), std::string::npos) << joined << ": " << parsed.error;
    }
}

// What looks like an option is named, so that a mistyped one is found at
// once; never what follows its "=", which may be anything.
TEST(ParseCommandLine, NamesAnUnknownArgumentThatLooksLikeAnOption)
{
    const ErrorCase cases[] = {
        {{"-V"}, "argument 1, -V, is not an option of this program"},
        {{"-x"}, "argument 1, -x, is not an option of this program"},
        {{"--login", "bob", "-7"}, "argument 3, -7, is not an option of this program"},
        {{"--max", "12"}, "argument 1, --max, is not an option of this program; did you mean --max-chars?"},
        {{"--"}, "argument 1, --, is not an option of this program"},
        {{"--cop"}, "did you mean --copy?"},
        {{"--no-digit"}, "did you mean --no-digits?"},
        {{"--frobnicate=my-secret"}, "argument 1, --frobnicate, is not an option of this program"},
    };
    for (const ErrorCase& c : cases) {
        const ParsedCommandLine parsed = Parse(c.args);
        EXPECT_FALSE(parsed.options) << c.mustSay;
        EXPECT_NE(parsed.error.find(c.mustSay), std::string::npos) << parsed.error;
        EXPECT_EQ(parsed.error.find("secret"), std::string::npos) << parsed.error;
    }
    // A start that several options share suggests none of them.
    EXPECT_EQ(Parse({"--c"}).error.find("did you mean"), std::string::npos) << Parse({"--c"}).error;
}

} // namespace
