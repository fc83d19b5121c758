// Look-alike international names: mixed alphabets, letters of another
// alphabet that look Latin, the names written in one alphabet or in the
// usual mixes, and both forms in the warning.
#include "site/built_in_site_table.h"
#include "site/look_alike.h"

#include <gtest/gtest.h>

namespace {

const char* KindName(LookAlikeName::Kind kind)
{
    switch (kind) {
    case LookAlikeName::Kind::None:
        return "none";
    case LookAlikeName::Kind::MixedAlphabets:
        return "mixed";
    case LookAlikeName::Kind::LooksLatin:
        return "looks-latin";
    }
    return "?";
}

TEST(LookAlike, TellsNamesThatPassForOthers)
{
    const struct {
        const char* site;
        const char* kind;
        const char* addressBar;
        const char* looksLike;
    } cases[] = {
        {"аррӏе.com", "looks-latin", "xn--80ak6aa92e.com", "apple.com"},
        {"раураӏ.com", "looks-latin", "xn--80aa0cbo65f.com", "paypal.com"},
        {"ѕсоре.com", "looks-latin", "xn--e1argc3h.com", "scope.com"},
        {"οο.com", "looks-latin", "xn--0xaa.com", "oo.com"},
        {"pаypal.com", "mixed", "xn--pypal-4ve.com", "paypal.com"},
        {"gοogle.com", "mixed", "xn--gogle-rce.com", "google.com"},
        // A mix with a letter that has no Latin look-alike: no Latin name.
        {"exampleж.com", "mixed", "xn--example-mhg.com", ""},
        // One alphabet, with letters unlike Latin ones; the usual mixes.
        {"пример.рф", "none", "", ""},
        {"münchen.de", "none", "", ""},
        {"παράδειγμα.ελ", "none", "", ""},
        {"例え.テスト", "none", "", ""},
        {"sonyストア.jp", "none", "", ""},
        {"한국abc.kr", "none", "", ""},
        {"example.com", "none", "", ""},
        {"a-1.example", "none", "", ""},
        {"127.0.0.1", "none", "", ""},
    };
    for (const auto& c : cases) {
        const LookAlikeName judged = JudgeLookAlike(c.site, BuiltInSiteTable());
        EXPECT_STREQ(KindName(judged.kind), c.kind) << c.site;
        EXPECT_EQ(judged.addressBarForm, c.addressBar) << c.site;
        EXPECT_EQ(judged.looksLike, c.looksLike) << c.site;
    }
}

TEST(LookAlike, TheWarningGivesBothFormsAndTheNameItIsNot)
{
    const SiteTable& table = BuiltInSiteTable();
    EXPECT_EQ(DescribeLookAlike("аррӏе.com", JudgeLookAlike("аррӏе.com", table)),
              "аррӏе.com is written in Cyrillic letters that look like Latin ones: it is not apple.com. The address "
              "bar shows it as xn--80ak6aa92e.com.");
    EXPECT_EQ(DescribeLookAlike("pаypal.com", JudgeLookAlike("pаypal.com", table)),
              "pаypal.com mixes letters of two alphabets (Latin and Cyrillic): it is not paypal.com. The address bar "
              "shows it as xn--pypal-4ve.com.");
    EXPECT_EQ(DescribeLookAlike("пример.рф", JudgeLookAlike("пример.рф", table)), "");
}

} // namespace
