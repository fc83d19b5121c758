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
    for (const SiteTextError error : kSiteTextErrors)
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

// A twin of a well-known site, and a name that passes for a Latin one: the
// warning on standard error, the password still given (it is the twin's).
TEST(MirrowinCliSite, WarnsOfTwinsAndLookAlikeNamesAndStillGivesThePassword)
{
    const ChildResult twin = RunChild(kCli, Options({"--site", "https://login.barclaysco.uk/"}), "key phrase\n");
    const ChildResult real = RunChild(kCli, Options({"--other-info", "barclays.co.uk"}), "key phrase\n");
    EXPECT_EQ(twin.exitStatus, 0) << DescribeChild(twin);
    EXPECT_EQ(twin.out, real.out);
    EXPECT_EQ(twin.err, "mirrowin-cli: warning: barclaysco.uk gets the same password as barclays.co.uk: the two share "
                        "one password, as the password leaves out full stops.\n");

    const ChildResult lookAlike =
        RunChild(kCli, {"--site", "https://www.xn--e1argc3h.com/", "--code-page", "1251"}, "key phrase\n");
    EXPECT_EQ(lookAlike.exitStatus, 0) << DescribeChild(lookAlike);
    EXPECT_EQ(lookAlike.out, RunChild(kCli, {"--other-info", "ѕсоре.com", "--code-page", "1251"}, "key phrase\n").out);
    EXPECT_EQ(lookAlike.err, "mirrowin-cli: warning: ѕсоре.com is written in Cyrillic letters that look like Latin "
                             "ones: it is not scope.com. The address bar shows it as xn--e1argc3h.com.\n");

    // Where the code page cannot hold it, the warning comes before the refusal.
    const ChildResult refused =
        RunChild(kCli, {"--site", "https://аррӏе.com/", "--code-page", "1252"}, "key phrase\n");
    EXPECT_EQ(refused.exitStatus, 1) << DescribeChild(refused);
    EXPECT_EQ(refused.err.rfind("mirrowin-cli: warning: аррӏе.com is written in Cyrillic letters that look like Latin "
                                "ones: it is not apple.com.", 0), 0u) << refused.err;

    const ChildResult plain = RunChild(kCli, Options({"--site", "https://www.barclays.co.uk/"}), "key phrase\n");
    EXPECT_EQ(plain.err, "") << "the real site is no twin";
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
