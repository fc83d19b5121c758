// The rules of international labels on the built-in table: a combining
// mark first, the joiners' contexts (RFC 5892, Appendix A.1 and A.2), and
// the bidirectional rule (RFC 5893) at each of its conditions.
#include "site/built_in_site_table.h"
#include "site/international_label.h"
#include "site/utf8.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::u32string> Labels(std::u32string_view name)
{
    std::vector<std::u32string> labels(1);
    for (const char32_t c : name) {
        if (c == U'.')
            labels.emplace_back();
        else
            labels.back() += c;
    }
    return labels;
}

TEST(InternationalLabel, RefusesACombiningMarkFirstAndJoinersOutOfPlace)
{
    const struct {
        std::u32string_view label;
        SiteTextError error;
    } cases[] = {
        {U"caf\u00E9", SiteTextError::None},
        {U"\u0301a", SiteTextError::LeadingMark},        // a non-spacing mark (Mn)
        {U"\u093Eab", SiteTextError::LeadingMark},       // a spacing vowel sign (Mc)
        {U"\u20DDa", SiteTextError::LeadingMark},        // an enclosing mark (Me)
        {U"a\u0301", SiteTextError::None},               // a mark after its letter
        {U"\u0915\u094D\u200D\u0937", SiteTextError::None}, // joiners after a virama
        {U"\u0915\u094D\u200C\u0937", SiteTextError::None},
        {U"\u200Dab", SiteTextError::BadJoiner},
        {U"a\u200Db", SiteTextError::BadJoiner},
        {U"a\u200Cb", SiteTextError::BadJoiner},
        // Non-joiner between Arabic letters: beh joins both ways, alef to
        // the right only, fatha (a mark) is transparent.
        {U"\u0628\u200C\u0627", SiteTextError::None},
        {U"\u0628\u200C\u0628", SiteTextError::None},
        {U"\u0628\u064E\u200C\u064E\u0627", SiteTextError::None},
        {U"\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645", SiteTextError::None}, // Persian "mi-khaham"
        {U"\u0627\u200C\u0628", SiteTextError::BadJoiner},  // alef does not join to its left
        {U"\u0628\u200C\u0621", SiteTextError::BadJoiner},  // hamza joins neither way
        {U"\u0628\u200C", SiteTextError::BadJoiner},
        {U"\u200C\u0627", SiteTextError::BadJoiner},
        {U"\u0628\u064E\u200C", SiteTextError::BadJoiner},
        {U"\u0628\u200D\u0627", SiteTextError::BadJoiner}, // a joiner only after a virama
        {U"a\u2028b", SiteTextError::BadHost},              // not valid in the mapping
        {U"a\u00C9b", SiteTextError::BadHost},              // mapped, not kept
    };
    for (const auto& c : cases)
        EXPECT_EQ(LabelError(c.label, BuiltInSiteTable()), c.error) << EncodeUtf8(c.label);
}

TEST(InternationalLabel, KeepsTheBidirectionalRule)
{
    const struct {
        std::u32string_view name;
        bool keeps;
    } cases[] = {
        {U"example.com", true},
        {U"1com.123", true},                 // no right-to-left label: no rule
        {U"\u05D0\u05D1.com", true},         // Hebrew, then a left-to-right label
        {U"\u05D0\u05D1.1com", false},       // 1: a left-to-right label starts with a letter
        {U"\u05D0\u05D1.com-", false},       // 6: ... and ends with a letter or a digit
        {U"\u05D0\u05D1.co\u0301", true},    //    ... marks after it
        {U"\u05D0\u05D1.a\u05D0", false},    // 5: no right-to-left letter in it
        {U"1\u05D0.com", false},             // 1: a right-to-left label starts with a letter
        {U"\u0661\u05D0.com", false},        //    (an Arabic digit is none)
        {U"\u05D0a.com", false},             // 2: no left-to-right letter in it
        {U"\u05D0-1.com", true},             // 2: separators and digits are
        {U"\u05D01.com", true},              // 3: ends with a letter or a digit
        {U"\u05D0\u05B0.com", true},         //    marks after it
        {U"\u05D0-.com", false},
        {U"\u05D01\u0661.com", false},       // 4: European and Arabic digits not both
        {U"\u05D0\u0661.com", true},
        {U"\u0645\u062B\u0627\u0644.\u0625\u062E\u062A\u0628\u0627\u0631", true}, // Arabic
        {U"\u0628\u200C\u0627.com", true},   // a non-joiner is of class BN
        {U"\u05D0.\u0661", false},           // an Arabic digit makes a name right-to-left
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeepsBidiRule(Labels(c.name), BuiltInSiteTable()), c.keeps) << EncodeUtf8(c.name);
}

} // namespace
