// mirrowin-cli --site: the password of the site's text of every frozen site
// vector, the reason when an address has none, and --site beside
// --other-info refused.
#include "site/site_text_error.h"
#include "testing/posix/run_child.h"
#include "testing/vectors/site_vectors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kCli = MIRROWIN_CLI_PATH;

// The message mirrowin-cli gives for an address whose reason is `name`.
std::string MessageFor(const std::string& name)
{
    for (const SiteTextError error :
         {SiteTextError::NotWeb, SiteTextError::NoHost, SiteTextError::BadPort, SiteTextError::BadHost,
          SiteTextError::EmptyLabel, SiteTextError::BadIpAddress})
        if (SiteTextErrorName(error) == name)
            return "mirrowin-cli: --site: " + std::string(DescribeSiteTextError(error)) + "\n";
    ADD_FAILURE() << "no reason is named " << name;
    return {};
}

// Code page 936 holds the Latin, Cyrillic, Greek and Chinese texts of the
// vectors, so most of them give a password rather than a refusal.
std::vector<std::string> Options(std::vector<std::string> first)
{
    for (const char* option : {"--max-chars", "16", "--digits", "--code-page", "936"})
        first.emplace_back(option);
    return first;
}

TEST(MirrowinCliSite, GivesThePasswordOfTheSitesTextOfEveryFrozenVector)
{
    int derived = 0;
    for (const SiteVector& v : FrozenSiteVectors()) {
        const ChildResult site = RunChild(kCli, Options({"--site", v.address}), "key phrase\n");
        if (!v.error.empty()) {
            EXPECT_EQ(site.exitStatus, 2) << DescribeSiteVector(v) << ": " << DescribeChild(site);
            EXPECT_EQ(site.out, "") << DescribeSiteVector(v);
            EXPECT_EQ(site.err, MessageFor(v.error) + "Try 'mirrowin-cli --help'.\n") << DescribeSiteVector(v);
            continue;
        }
        const ChildResult typed = RunChild(kCli, Options({"--other-info", v.text}), "key phrase\n");
        EXPECT_EQ(site.exitStatus, typed.exitStatus) << DescribeSiteVector(v) << ": " << DescribeChild(site);
        EXPECT_EQ(site.out, typed.out) << DescribeSiteVector(v);
        if (typed.exitStatus == 0) {
            ++derived;
            EXPECT_EQ(site.err, "") << DescribeSiteVector(v);
        } else {
            EXPECT_NE(site.err.find("the site's text holds U+"), std::string::npos) << site.err;
        }
    }
    EXPECT_GT(derived, 100);
}

TEST(MirrowinCliSite, RefusesToBeGivenWithOtherInformation)
{
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--site", "example.com", "--other-info", "x"},
                                                 {"--other-info=", "--site=example.com"}}) {
        const ChildResult r = RunChild(kCli, args, "key phrase\n");
        EXPECT_EQ(r.exitStatus, 2) << DescribeChild(r);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("--site and --other-info cannot be given together"), std::string::npos) << r.err;
    }
}

} // namespace
