// Look-alike twins: the splits of the letters, the real sites no twins of
// their look-alikes, and remembered names.
#include "site/built_in_site_table.h"
#include "site/twins.h"

#include "derive/stripped_text.h"

#include <gtest/gtest.h>

namespace {

std::string TwinText(std::string_view site, const std::vector<std::string>& remembered = {},
                     const std::vector<std::string>& wellKnown = {})
{
    return TwinOf(site, remembered, wellKnown, BuiltInSiteTable()).value_or("(none)");
}

TEST(Twins, AnotherSplitWhoseSuffixTakesLettersOfTheName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"barclaysco.uk", "barclays.co.uk"},
        {"googlec.om", "google.com"},
        {"megithub.io", "me.github.io"},
        {"amazonco.jp", "amazon.co.jp"},
        {"examplecom.au", "example.com.au"},
        {"shopmyshopify.com", "shop.myshopify.com"},
        // The real sites: their suffixes are the longer ones.
        {"barclays.co.uk", "(none)"},
        {"google.com", "(none)"},
        {"me.github.io", "(none)"},
        {"amazon.co.jp", "(none)"},
        // No split gives a longer suffix, or the name is no name at all.
        {"example.com", "(none)"},
        {"localhost", "(none)"},
        {"co.uk", "(none)"},
        {"127.0.0.1", "(none)"},
        {"[::1]", "(none)"},
        {"", "(none)"},
        // International names split by their characters.
        {"例えco.jp", "例え.co.jp"},
    };
    for (const auto& [site, twin] : cases)
        EXPECT_EQ(TwinText(site), twin) << site;
}

TEST(Twins, ANameTheUserRememberedOrAWellKnownOneStrippedAlike)
{
    const std::vector<std::string> remembered = {"bank.example", "example.com", "mybank.example"};
    EXPECT_EQ(TwinText("ban.kexample", remembered), "bank.example");
    EXPECT_EQ(TwinText("examp.lecom", remembered), "example.com");
    EXPECT_EQ(TwinText("bank.example", remembered), "(none)") << "a site is no twin of itself";
    EXPECT_EQ(TwinText("other.example", remembered), "(none)");
    // The remembered name wins over a split's.
    EXPECT_EQ(TwinText("barclaysco.uk", {"barclaysc.ouk"}), "barclaysc.ouk");
}

TEST(Twins, RegistrableSplitsAreEveryNameOfTheLetters)
{
    const std::vector<std::string> splits = RegistrableSplits("barclayscouk", BuiltInSiteTable());
    for (const char* name : {"barclays.co.uk", "barclaysco.uk"})
        EXPECT_NE(std::find(splits.begin(), splits.end(), name), splits.end()) << name;
    for (const std::string& name : splits)
        EXPECT_EQ(StrippedText(name), "barclayscouk") << name;
    EXPECT_EQ(std::find(splits.begin(), splits.end(), "barclayscou.k"), splits.end()) << "k is no public suffix";
}

TEST(Twins, TheWarningNamesBothAndSaysTheyShareOnePassword)
{
    EXPECT_EQ(DescribeTwin("barclaysco.uk", "barclays.co.uk"),
              "barclaysco.uk gets the same password as barclays.co.uk: the two share one password, as the password "
              "leaves out full stops.");
}

} // namespace
