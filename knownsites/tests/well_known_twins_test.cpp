// The well-known sites and their look-alike twins: no well-known site warned
// of, its look-alikes warned of, and how many have one.
#include "derive/stripped_text.h"
#include "knownsites/built_in_known_sites.h"
#include "site/built_in_site_table.h"
#include "site/twins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

namespace {

std::string TwinText(std::string_view site, const std::vector<std::string>& remembered = {},
                     const std::vector<std::string>& wellKnown = {})
{
    return TwinOf(site, remembered, wellKnown, BuiltInSiteTable()).value_or("(none)");
}

// With nothing remembered no well-known site is warned of, though many have
// a split with a longer suffix ("adafruit.com" and "adafru.it.com"); the
// look-alike is, by its well-known twin.
TEST(Twins, NoWellKnownSiteIsWarnedOfButItsLookAlikesAre)
{
    const std::vector<std::string> known = WellKnownSiteTexts(BuiltInKnownSites(), BuiltInSiteTable());
    for (const std::string& site : known)
        EXPECT_EQ(TwinText(site, {}, known), "(none)") << site;
    EXPECT_EQ(TwinText("adafruit.com"), "adafru.it.com") << "not well known, the split rule holds";
    EXPECT_EQ(TwinText("adafru.it.com", {}, known), "adafruit.com");
    EXPECT_EQ(TwinText("barclaysco.uk", {}, known), "barclays.co.uk");
    EXPECT_EQ(TwinText("googlec.om", {}, known), "google.com");
}

// How many of the known sites' domains have a registrable look-alike: a
// name of other full stops that is its own site's text and gets the same
// password (the domain's letters, stripped, split otherwise). Printed for
// the record (ctest -R Twins.CountsTheKnownDomainsWithALookAlike -V).
TEST(Twins, CountsTheKnownDomainsWithALookAlike)
{
    const std::vector<std::string>& domains = BuiltInKnownSites().Domains();
    std::size_t withLookAlike = 0;
    for (const std::string& domain : domains) {
        const std::vector<std::string> splits = RegistrableSplits(StrippedText(domain), BuiltInSiteTable());
        withLookAlike += std::any_of(splits.begin(), splits.end(), [&](const std::string& name) { return name != domain; });
    }
    std::cout << withLookAlike << " of the " << domains.size() << " known domains have a registrable look-alike\n";
    EXPECT_GT(withLookAlike, domains.size() / 2);
}

} // namespace
