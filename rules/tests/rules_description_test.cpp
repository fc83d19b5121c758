#include "rules/rules_description.h"

#include <gtest/gtest.h>

namespace {

TEST(DescribeRules, SaysWhatTheRulesAskForInWords)
{
    const struct {
        const char* rules;
        const char* words;
    } cases[] = {
        {"", ""},
        {"minlength: 0", ""},
        {"minlength: 8; maxlength: 16", "8 to 16 characters"},
        {"minlength: 6; maxlength: 6", "6 characters"},
        {"minlength: 1", "at least 1 character"},
        {"maxlength: 12", "at most 12 characters"},
        {"required: lower, upper; required: digit", "a letter, a digit and only letters and digits"},
        {"required: upper; required: lower, upper, digit; allowed: ascii-printable",
         "an upper-case letter and a letter or a digit"},
        {"required: upper, special; allowed: lower", "an upper-case letter or a symbol and only letters, the symbols "
                                                      "!\"#$%&'()*+,-.:;<=>?@[]^_`{|}~ and blanks"},
        {"required: [!#$]; allowed: lower, digit; max-consecutive: 2",
         "one of !#$, only lower-case letters, digits and the symbols !#$ and no character more than 2 times in a row"},
        {"required: [ !]; allowed: [a]; max-consecutive: 1",
         "one of ! or a blank, only the characters a, the symbol ! and blanks and no character twice in a row"},
        {"required: [ ]; allowed: unicode", "a blank"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribeRules(ReadPasswordRules(c.rules)), c.words) << c.rules;
}

TEST(DescribeUnmetRules, SaysWhatAPasswordLacks)
{
    const struct {
        const char* password;
        const char* rules;
        const char* words;
    } cases[] = {
        {"sweeawsq", "required: lower; required: upper; required: special", "an upper-case letter and a symbol"},
        {"sweeawsq", "minlength: 10; required: digit, upper; allowed: lower",
         "at least 10 characters and a digit or an upper-case letter"},
        {"uya06o48", "maxlength: 6; allowed: lower, upper", "at most 6 characters and no digits"},
        {"uya06o48", "allowed: lower, [1234]", "none of 068"},
        {"sweeawsq ", "allowed: digit", "no lower-case letters and no blanks"},
        {"Sweeawsq!", "allowed: lower, [#]", "no upper-case letters and none of !"},
        {"sweeawsq", "max-consecutive: 1", "no character twice in a row"},
        {"sweeawsq", "minlength: 4; maxlength: 12", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribeUnmetRules(c.password, ReadPasswordRules(c.rules)), c.words) << c.password << ", " << c.rules;
}

TEST(DescribeRefusal, SaysWhatNoSettingCanMeetNamingTheSite)
{
    const struct {
        const char* rules;
        ChoiceRefusal refusal;
        const char* message;
    } cases[] = {
        {"minlength: 20", ChoiceRefusal::TooLong,
         "example.com asks for at least 20 characters; a Mirrowin password has at most 16 and a symbol"},
        {"minlength: 17; allowed: lower", ChoiceRefusal::TooLong,
         "example.com asks for at least 17 characters and takes no symbol; a Mirrowin password has at most 16 "
         "without one"},
        {"maxlength: 1", ChoiceRefusal::TooShort,
         "example.com asks for at most 1 character; a Mirrowin password has at least 2"},
        {"minlength: 12; maxlength: 10", ChoiceRefusal::Contradictory,
         "example.com asks for at least 12 characters and at most 10, which no password has"},
        {"minlength: 6; maxlength: 6; allowed: digit", ChoiceRefusal::NoLowerCase,
         "example.com takes no lower-case letters; a Mirrowin password is made of them"},
        {"required: lower; required: digit; required: [ ]", ChoiceRefusal::NoCharacter,
         "example.com asks for a blank; a Mirrowin password has letters, digits and one symbol"},
        {"required: lower; required: [-]; required: [!#]", ChoiceRefusal::TwoSymbols,
         "example.com asks for one of - and one of !#; a Mirrowin password has one symbol"},
        {"allowed: lower; required: digit; maxlength: 2", ChoiceRefusal::NoPassword,
         "example.com asks for at most 2 characters, a digit and only lower-case letters and digits; no setting "
         "gives these texts such a password"},
    };
    for (const auto& c : cases) {
        const PasswordRules rules = ReadPasswordRules(c.rules);
        const SettingChoice choice =
            ChooseSetting({"example.com", "correct horse battery staple", "alice", 8, 0}, rules, CaseTable());
        ASSERT_EQ(choice.refusal, c.refusal) << c.rules;
        EXPECT_EQ(DescribeRefusal(choice, rules, "example.com"), c.message) << c.rules;
    }
    const PasswordRules none;
    EXPECT_EQ(DescribeRefusal(ChooseSetting({}, none, CaseTable()), none, "this site"), "");
}

} // namespace
