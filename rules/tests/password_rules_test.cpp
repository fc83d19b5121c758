#include "rules/password_rules.h"

#include "testing/text/byte_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

namespace {

std::string ClassText(const CharacterClass& c)
{
    switch (c.kind) {
    case CharacterClassKind::Upper:
        return "upper";
    case CharacterClassKind::Lower:
        return "lower";
    case CharacterClassKind::Digit:
        return "digit";
    case CharacterClassKind::Special:
        return "special";
    case CharacterClassKind::AsciiPrintable:
        return "ascii-printable";
    case CharacterClassKind::Unicode:
        return "unicode";
    case CharacterClassKind::Custom:
        break;
    }
    return "[" + c.characters.AsciiCharacters() + "]";
}

std::string Classes(const std::vector<CharacterClass>& classes)
{
    std::string text;
    for (const CharacterClass& c : classes)
        text += (text.empty() ? "" : ", ") + ClassText(c);
    return text;
}

// What was read, written back in the proposal's syntax: the required lines,
// the allowed classes, then the numbers; custom classes in code order.
std::string Written(const PasswordRules& rules)
{
    std::vector<std::string> parts;
    for (const auto& line : rules.required)
        parts.push_back("required: " + Classes(line));
    if (!rules.allowed.empty())
        parts.push_back("allowed: " + Classes(rules.allowed));
    if (rules.minLength)
        parts.push_back("minlength: " + std::to_string(*rules.minLength));
    if (rules.maxLength)
        parts.push_back("maxlength: " + std::to_string(*rules.maxLength));
    if (rules.maxConsecutive)
        parts.push_back("max-consecutive: " + std::to_string(*rules.maxConsecutive));
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : "; ") + part;
    return text;
}

struct ReadCase {
    const char* text;
    const char* read;
};

void ExpectReads(const std::vector<ReadCase>& cases)
{
    for (const ReadCase& c : cases)
        EXPECT_EQ(Written(ReadPasswordRules(c.text)), c.read) << QuoteBytes(c.text);
}

TEST(ReadPasswordRules, ReadsTheProposalsExamples)
{
    ExpectReads({
        {"required: upper; required: digit; allowed: lower;", "required: upper; required: digit; allowed: lower"},
        {"max-consecutive: 2; minlength: 10; maxlength: 15; allowed: upper; required: digit, special;",
         "required: digit, special; allowed: upper; minlength: 10; maxlength: 15; max-consecutive: 2"},
        {"required: lower; required: upper; required: digit; required: [-().&@?'#,/\"+]; max-consecutive: 2; "
         "minlength: 8;",
         "required: lower; required: upper; required: digit; required: [\"#&'()+,-./?@]; minlength: 8; "
         "max-consecutive: 2"},
        {"minlength: 20; required: lower; required: upper; required: digit; required: [-];",
         "required: lower; required: upper; required: digit; required: [-]; minlength: 20"},
        {"allowed: ascii-printable; required: unicode", "required: unicode; allowed: ascii-printable"},
        // ']' before the closing bracket, '[' anywhere and '-' first are characters of the class.
        {"required: [- !\"#$&'()*+,.:;<=>?@[^_`{|}~]]; allowed: lower, upper;",
         "required: [ !\"#$&'()*+,-.:;<=>?@[]^_`{|}~]; allowed: lower, upper"},
        {"required: []]", "required: []]"},
        // ';' and ',' inside a class are its characters.
        {"required: [;,]; minlength: 3", "required: [,;]; minlength: 3"},
    });
}

TEST(ReadPasswordRules, KeepsTheStrictestOfEachNumberAndAddsUpAllowedLines)
{
    ExpectReads({
        {"minlength: 8; minlength: 10; minlength: 6; maxlength: 20; maxlength: 16; maxlength: 30; "
         "max-consecutive: 3; max-consecutive: 2",
         "minlength: 10; maxlength: 16; max-consecutive: 2"},
        {"allowed: upper; allowed: [!]; allowed: digit", "allowed: upper, [!], digit"},
        {"required: upper, lower; required: digit", "required: upper, lower; required: digit"},
    });
}

TEST(ReadPasswordRules, TakesNamesInAnyCaseAndBlanksAnywhereBetweenParts)
{
    ExpectReads({
        {"MinLength: 8; REQUIRED: Upper, DIGIT; Allowed: Ascii-Printable", "required: upper, digit; allowed: "
                                                                           "ascii-printable; minlength: 8"},
        {"\tminlength :\n 8 \r;\f required :[!] ,  lower ;", "required: [!], lower; minlength: 8"},
        {";;; minlength: 8 ;;", "minlength: 8"},
    });
}

// As browsers do: what is unknown or broken is left out, and the rest kept.
TEST(ReadPasswordRules, SkipsUnknownAndBrokenPartsAndKeepsTheRest)
{
    ExpectReads({
        {"", ""},
        {"   ", ""},
        {"minlength: 8; colour: blue; maxlength: 12", "minlength: 8; maxlength: 12"},
        {"required: upper, vowel, digit", "required: upper, digit"},
        {"required: vowel; required: digit", "required: digit"},
        {"required: upper lower; required: digit", "required: digit"},
        {"required: upper,, digit,", "required: upper, digit"},
        {"required: upper x, digit", "required: digit"},
        {"required: [abc]x, digit", "required: digit"},
        {"minlength 8; maxlength: 10", "maxlength: 10"},
        {": 8; maxlength: 10", "maxlength: 10"},
        {"minlength: -3; minlength: x; minlength: 8 9; minlength: +4; minlength: 5", "minlength: 5"},
        {"minlength: 0; maxlength: 0; max-consecutive: 0", "minlength: 0"},
        {"minlength: 99999999999999; maxlength: 3000000000", "minlength: 2147483647; maxlength: 2147483647"},
        // A '-' that is not first: no range is read into it.
        {"required: [a-z]; required: digit", "required: digit"},
        {"required: []; required: [\x01\t]; allowed: lower", "allowed: lower"},
        // Characters beyond ASCII are left out of a class, and a class of
        // nothing else with them.
        {"allowed: [\xC3\xA9!\xE2\x80\x99]; required: [\xC2\xA3]", "allowed: [!]"},
        // A class without its closing bracket breaks its rule up to the next ';'.
        {"required: [abc; maxlength: 6", "maxlength: 6"},
        {"required: upper, [abc; required: digit", "required: digit"},
        {"minlength: 8; required: [!", "minlength: 8"},
        {"allowed: \xFF\xFE; required: \x80", ""},
    });
}

TEST(ReadPasswordRules, ReadsSeveralTextsEachOnItsOwn)
{
    const std::vector<std::string_view> texts{"required: upper, [abc", "minlength: 8", "maxlength: 12; minlength: 6"};
    EXPECT_EQ(Written(ReadPasswordRules(texts)), "minlength: 8; maxlength: 12");
}

// Whatever the bytes, the reader ends, and what it read holds only what it
// can hold.
TEST(ReadPasswordRules, EndsOnAnyTextAndReadsNothingOutOfIt)
{
    std::mt19937 random(20270103);
    const std::string_view pieces[] = {"required", "allowed", "minlength", "maxlength", "max-consecutive", ":",
                                       ";", ",", " ", "[", "]", "-", "upper", "digit", "8", "99999999999",
                                       "\xC3\xA9", std::string_view("\0", 1), "x"};
    for (int round = 0; round < 5000; ++round) {
        std::string text;
        const unsigned count = random() % 25;
        for (unsigned i = 0; i < count; ++i)
            text += pieces[random() % std::size(pieces)];
        const PasswordRules rules = ReadPasswordRules(text);
        for (const auto& line : rules.required) {
            EXPECT_FALSE(line.empty()) << QuoteBytes(text);
        }
        EXPECT_GT(rules.maxLength.value_or(1), 0) << QuoteBytes(text);
        EXPECT_GT(rules.maxConsecutive.value_or(1), 0) << QuoteBytes(text);
    }
}

TEST(PasswordRules, AllowsTheAllowedAndRequiredClassesOrEveryPrintableCharacter)
{
    const struct {
        const char* rules;
        std::string allowed;
    } cases[] = {
        {"", CharacterSet::Range(' ', '~').AsciiCharacters()},
        {"minlength: 8; vowels: 3", CharacterSet::Range(' ', '~').AsciiCharacters()},
        {"required: digit; required: [!#]", "!#0123456789"},
        {"required: [!]; allowed: [ab]; allowed: [c]", "!abc"},
        {"allowed: special", " !\"#$%&'()*+,-.:;<=>?@[]^_`{|}~"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadPasswordRules(c.rules).AllowedCharacters().AsciiCharacters(), c.allowed) << c.rules;
    EXPECT_TRUE(ReadPasswordRules("allowed: unicode").AllowedCharacters().Contains('\xE9'));
    EXPECT_FALSE(ReadPasswordRules("allowed: ascii-printable").AllowedCharacters().Contains('\xE9'));
    EXPECT_FALSE(ReadPasswordRules("").AllowedCharacters().Contains('\t'));
}

TEST(CheckRules, SaysWhichRuleAPasswordBreaks)
{
    const PasswordRules rules =
        ReadPasswordRules("minlength: 4; maxlength: 8; required: upper; required: digit, [!]; allowed: lower; "
                          "max-consecutive: 2");
    const struct {
        const char* password;
        bool tooShort, tooLong;
        std::string notAllowed;
        std::vector<std::size_t> unmetRequired;
        bool tooManyInARow;
    } cases[] = {
        {"Abc1", false, false, "", {}, false},
        {"Abc!defg", false, false, "", {}, false},
        {"Ab1", true, false, "", {}, false},
        {"Abcdefg1x", false, true, "", {}, false},
        {"abcd", false, false, "", {0, 1}, false},
        {"ABCD", false, false, "", {1}, false},
        {"Ab c#1", false, false, " #", {}, false},
        {"Abbb1", false, false, "", {}, true},
        {"Abb1bb", false, false, "", {}, false},
        {"", true, false, "", {0, 1}, false},
    };
    for (const auto& c : cases) {
        const RulesCheck check = CheckRules(c.password, rules);
        EXPECT_EQ(check.tooShort, c.tooShort) << c.password;
        EXPECT_EQ(check.tooLong, c.tooLong) << c.password;
        EXPECT_EQ(check.notAllowed.AsciiCharacters(), c.notAllowed) << c.password;
        EXPECT_EQ(check.unmetRequired, c.unmetRequired) << c.password;
        EXPECT_EQ(check.tooManyInARow, c.tooManyInARow) << c.password;
        EXPECT_EQ(MeetsRules(c.password, rules), check.Met()) << c.password;
    }
    EXPECT_TRUE(MeetsRules("anything at all, 1 2 3 ~", ReadPasswordRules("")));
    EXPECT_TRUE(MeetsRules("", ReadPasswordRules("")));
    EXPECT_FALSE(MeetsRules("caf\xE9", ReadPasswordRules("")));
    EXPECT_FALSE(CheckRules("caf\xE9", ReadPasswordRules("")).notAllowed.Empty());
    EXPECT_TRUE(MeetsRules("caf\xE9", ReadPasswordRules("allowed: unicode")));
    EXPECT_TRUE(MeetsRules("x", ReadPasswordRules("minlength: 1; maxlength: 1; max-consecutive: 1")));
    EXPECT_FALSE(MeetsRules("x", ReadPasswordRules("minlength: 2147483647")));
}

} // namespace
