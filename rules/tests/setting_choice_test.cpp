#include "rules/setting_choice.h"

#include "derive/derive_password.h"
#include "testing/text/byte_text.h"
#include "testing/vectors/rule_vectors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

std::string Describe(const SiteSetting& s)
{
    return "max chars " + std::to_string(s.nMaxChars) + ", digits " + std::to_string(s.bAllowDigits) +
           ", capital " + std::to_string(s.siteRules.capital) + ", symbol " +
           QuoteBytes(s.siteRules.symbol ? std::string(1, s.siteRules.symbol) : "");
}

TEST(FrozenChoiceVectors, EachTakesItsSettingOrRefusesForItsReason)
{
    ASSERT_FALSE(FrozenChoiceVectors().empty());
    std::set<std::string> reasons;
    for (const ChoiceVector& v : FrozenChoiceVectors()) {
        const PasswordRules rules = ReadPasswordRules(v.rules);
        const SettingChoice choice = ChooseSetting(v.inputs, rules, CaseTable());
        reasons.insert(v.refused);
        EXPECT_EQ(ChoiceRefusalName(choice.refusal), v.refused) << DescribeChoiceVector(v);
        EXPECT_EQ(choice.password, v.password) << DescribeChoiceVector(v) << ": got " << QuoteBytes(choice.password);
        if (!v.refused.empty())
            continue;
        const SiteSetting expected{v.maxChars, v.allowDigits, {v.capital, v.symbol.empty() ? '\0' : v.symbol[0]}};
        EXPECT_EQ(choice.setting, expected) << DescribeChoiceVector(v) << ": got " << Describe(choice.setting);
        std::string password;
        EXPECT_EQ(SettingPassword(v.inputs, choice.setting, CaseTable(), password), SiteRulesError::None);
        EXPECT_EQ(password, choice.password) << DescribeChoiceVector(v);
        EXPECT_TRUE(MeetsRules(choice.password, rules)) << DescribeChoiceVector(v);
    }
    // Every reason is frozen.
    EXPECT_EQ(reasons, (std::set<std::string>{"", "contradictory", "too-long", "too-short", "no-lower-case",
                                              "no-character", "two-symbols", "no-password"}));
}

TEST(ChooseSetting, RefusedLeavesTheUsersOwnSettingAndNoPassword)
{
    const PasswordInputs inputs{"example.com", "phrase", "", 12, 2};
    const SettingChoice choice = ChooseSetting(inputs, ReadPasswordRules("minlength: 30"), CaseTable());
    EXPECT_EQ(choice.refusal, ChoiceRefusal::TooLong);
    EXPECT_EQ(choice.setting, (SiteSetting{12, 1, {}}));
    EXPECT_EQ(choice.password, "");
}

// Every setting the choice may take, with its password for `inputs` (the
// user's own Max Chars, 2 to 16, digits, Capital, every symbol or none).
std::vector<std::pair<SiteSetting, std::string>> EverySetting(const PasswordInputs& inputs)
{
    std::set<std::int32_t> maxChars{inputs.nMaxChars};
    for (std::int32_t m = 2; m <= 16; ++m)
        maxChars.insert(m);
    std::string symbols(1, '\0');
    symbols += kSymbolOrder;
    std::vector<std::pair<SiteSetting, std::string>> settings;
    for (const std::int32_t m : maxChars)
        for (const std::int32_t digits : {0, 1}) {
            PasswordInputs derived = inputs;
            derived.nMaxChars = m;
            derived.bAllowDigits = digits;
            const std::string base(DerivePassword(derived, CaseTable()));
            for (const bool capital : {false, true})
                for (const char symbol : symbols) {
                    std::string password;
                    if (ApplySiteRules(base, {capital, symbol}, password) == SiteRulesError::None)
                        settings.push_back({{m, digits, {capital, symbol}}, password});
                }
        }
    return settings;
}

int Changes(const SiteSetting& s, const PasswordInputs& own)
{
    return (s.nMaxChars != own.nMaxChars) + (s.bAllowDigits != (own.bAllowDigits != 0)) + s.siteRules.capital +
           (s.siteRules.symbol != '\0');
}

// A rules text of the kinds the known sites write, with its parts drawn at
// random: lengths, required lines of one to three classes, allowed lines,
// max-consecutive, and now and then a broken part.
std::string RandomRulesText(std::mt19937& random)
{
    const auto chance = [&](unsigned percent) { return random() % 100 < percent; };
    const auto randomClass = [&]() -> std::string {
        static const char* const kNames[] = {"upper", "lower", "digit", "special", "ascii-printable", "unicode"};
        if (chance(3))
            return "[ ]";
        if (!chance(35))
            return kNames[random() % std::size(kNames)];
        std::string custom;
        const std::string characters = std::string(kSymbolOrder) + " abcXYZ019";
        for (unsigned count = 1 + random() % 6; count > 0; --count) {
            const char c = characters[random() % characters.size()];
            if (c != '-' && c != ']' && custom.find(c) == std::string::npos)
                custom += c;
        }
        return "[" + custom + "]";
    };
    std::vector<std::string> parts;
    if (chance(70))
        parts.push_back("minlength: " + std::to_string(random() % 22));
    if (chance(50))
        parts.push_back("maxlength: " + std::to_string(1 + random() % 30));
    for (unsigned lines = random() % 5; lines > 0; --lines) {
        std::string line = "required: " + randomClass();
        for (unsigned more = random() % 3; more > 0; --more)
            line += ", " + randomClass();
        parts.push_back(line);
    }
    for (unsigned lines = random() % 3; lines > 0; --lines) {
        std::string line = "allowed: " + randomClass();
        if (chance(50))
            line += ", " + randomClass();
        parts.push_back(line);
    }
    if (chance(25))
        parts.push_back("max-consecutive: " + std::to_string(1 + random() % 4));
    if (chance(10))
        parts.push_back(chance(50) ? "required: [oops" : "colour: blue");
    // Shuffled by the generator alone, the same with every library.
    for (std::size_t i = parts.size(); i > 1; --i)
        std::swap(parts[i - 1], parts[random() % i]);
    std::string text;
    for (const std::string& part : parts)
        text += part + "; ";
    return text;
}

// For seeded random rules and inputs: the password chosen meets the rules
// and is its setting's own; no setting that meets them makes fewer changes,
// or of as few one of a smaller change of Max Chars; a refusal comes only
// where no setting meets them, and one the rules alone explain holds for
// other texts as well.
TEST(ChooseSetting, MeetsSeededRandomRulesOrRefusesOnlyWhereNoSettingCould)
{
    std::mt19937 random(20270103);
    const char* const phrases[] = {"correct horse battery staple", "hunter2", "Tr0ub4dor&3", "a", ""};
    const std::int32_t ownMaxChars[] = {8, 8, 16, 2, 12, 17, 0, -1};
    std::map<std::string, int> counts;
    for (int round = 0; round < 600; ++round) {
        const std::string text = RandomRulesText(random);
        const PasswordRules rules = ReadPasswordRules(text);
        const PasswordInputs inputs{"site" + std::to_string(round % 7) + ".example", phrases[random() % std::size(phrases)],
                                    round % 3 ? "" : "me", ownMaxChars[random() % std::size(ownMaxChars)],
                                    static_cast<std::int32_t>(random() % 2)};
        const std::string what = "rules " + QuoteBytes(text) + ", key phrase " + QuoteBytes(inputs.strKeyPhrase) +
                                 ", max chars " + std::to_string(inputs.nMaxChars) + ", digits " +
                                 std::to_string(inputs.bAllowDigits);
        const SettingChoice choice = ChooseSetting(inputs, rules, CaseTable());
        ++counts[std::string(ChoiceRefusalName(choice.refusal))];

        std::optional<int> fewestChanges;
        std::int64_t smallestMaxCharsChange = 0;
        for (const auto& [setting, password] : EverySetting(inputs)) {
            if (!MeetsRules(password, rules))
                continue;
            const int changes = Changes(setting, inputs);
            const std::int64_t change = std::abs(static_cast<std::int64_t>(setting.nMaxChars) - inputs.nMaxChars);
            if (!fewestChanges || changes < *fewestChanges || (changes == *fewestChanges && change < smallestMaxCharsChange)) {
                fewestChanges = changes;
                smallestMaxCharsChange = change;
            }
        }
        if (choice.refusal != ChoiceRefusal::None) {
            EXPECT_FALSE(fewestChanges) << what << ": refused (" << ChoiceRefusalName(choice.refusal)
                                        << "), yet a setting of " << *fewestChanges << " changes meets the rules";
            // Short passwords of digits, with Capital even some of capitals,
            // can meet rules that take no lower-case letters.
            if (choice.refusal == ChoiceRefusal::NoPassword || choice.refusal == ChoiceRefusal::NoLowerCase)
                continue;
            for (const char* other : phrases) {
                const PasswordInputs otherInputs{"elsewhere", other, "", inputs.nMaxChars, 1 - inputs.bAllowDigits};
                EXPECT_EQ(ChooseSetting(otherInputs, rules, CaseTable()).refusal, choice.refusal)
                    << what << ": another key phrase " << other;
            }
            continue;
        }
        ASSERT_TRUE(fewestChanges) << what << ": chose " << Describe(choice.setting) << ", which no setting meets";
        EXPECT_TRUE(MeetsRules(choice.password, rules)) << what << ": " << QuoteBytes(choice.password);
        std::string own;
        EXPECT_EQ(SettingPassword(inputs, choice.setting, CaseTable(), own), SiteRulesError::None) << what;
        EXPECT_EQ(own, choice.password) << what;
        EXPECT_EQ(Changes(choice.setting, inputs), *fewestChanges) << what << ": " << Describe(choice.setting);
        EXPECT_EQ(std::abs(static_cast<std::int64_t>(choice.setting.nMaxChars) - inputs.nMaxChars),
                  smallestMaxCharsChange)
            << what << ": " << Describe(choice.setting);
    }
    // The rules drawn reach every kind of answer.
    for (const char* reason :
         {"", "contradictory", "too-long", "too-short", "no-lower-case", "no-character", "two-symbols", "no-password"})
        EXPECT_GT(counts[reason], 0) << reason;
}

} // namespace
