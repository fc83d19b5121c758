#include "rules/site_rules.h"

#include "derive/derive_password.h"
#include "testing/text/byte_text.h"
#include "testing/vectors/rule_vectors.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(FrozenSiteRuleVectors, EachGivesItsPasswordOrItsReason)
{
    ASSERT_FALSE(FrozenSiteRuleVectors().empty());
    std::set<std::string> reasons;
    for (const SiteRuleVector& v : FrozenSiteRuleVectors()) {
        const SiteRules rules{v.capital, v.symbol.empty() ? '\0' : v.symbol[0]};
        std::string password = "left over";
        const SiteRulesError error = ApplySiteRules(DerivePassword(v.inputs, CaseTable()), rules, password);
        EXPECT_EQ(SiteRulesErrorName(error), v.refused) << DescribeSiteRuleVector(v);
        EXPECT_EQ(password, v.password) << DescribeSiteRuleVector(v) << ": got " << QuoteBytes(password);
        reasons.insert(v.refused);
    }
    EXPECT_EQ(reasons, (std::set<std::string>{"", "no-letter", "ends-in-blank", "not-a-symbol"}));
}

TEST(IsSiteSymbol, TakesThePrintableAsciiCharactersThatAreNoLetterDigitOrBlank)
{
    std::string symbols;
    for (int c = 0; c < 256; ++c)
        if (IsSiteSymbol(static_cast<char>(c)))
            symbols += static_cast<char>(c);
    EXPECT_EQ(symbols, "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~");
}

TEST(SymbolOrder, HoldsEverySymbolOnce)
{
    const std::string order(kSymbolOrder);
    EXPECT_EQ(std::set<char>(order.begin(), order.end()).size(), order.size());
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(order.find(static_cast<char>(c)) != std::string::npos, IsSiteSymbol(static_cast<char>(c))) << c;
    EXPECT_EQ(order.front(), '!');
}

TEST(ApplySiteRules, ChangesNothingElseOfThePassword)
{
    const struct {
        const char* password;
        SiteRules rules;
        const char* result;
        SiteRulesError error;
    } cases[] = {
        {"abc", {}, "abc", SiteRulesError::None},
        {"12a3b", {true, '\0'}, "12A3b", SiteRulesError::None},
        {"Ab", {true, '\0'}, "AB", SiteRulesError::None},
        {"ABC", {true, '\0'}, "", SiteRulesError::NoLetter},
        {"ab ", {true, '\0'}, "Ab ", SiteRulesError::None},
        {"ab ", {false, '!'}, "", SiteRulesError::EndsInBlank},
        {"ab", {true, '~'}, "Ab~", SiteRulesError::None},
        {"ab", {false, 'x'}, "", SiteRulesError::NotASymbol},
        {"", {false, '!'}, "!", SiteRulesError::None},
    };
    for (const auto& c : cases) {
        std::string out = "left over";
        EXPECT_EQ(ApplySiteRules(c.password, c.rules, out), c.error) << c.password;
        EXPECT_EQ(out, c.result) << c.password;
    }
}

TEST(SiteRulesError, EachHasANameAndASentence)
{
    for (const SiteRulesError error :
         {SiteRulesError::NoLetter, SiteRulesError::EndsInBlank, SiteRulesError::NotASymbol}) {
        EXPECT_FALSE(SiteRulesErrorName(error).empty());
        EXPECT_FALSE(DescribeSiteRulesError(error).empty());
    }
    EXPECT_EQ(SiteRulesErrorName(SiteRulesError::None), "");
}

} // namespace
