// The site's text: every frozen vector, the Public Suffix List's own test
// file, and the list's rules at their edges on a small table of our own.
#include "site/built_in_site_table.h"
#include "site/punycode.h"
#include "site/site_text.h"
#include "site/utf8.h"

#include "testing/files/whole_file.h"
#include "testing/text/byte_text.h"
#include "testing/vectors/site_vectors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

namespace {

std::string Answer(const SiteTextResult& result)
{
    return result.error == SiteTextError::None ? QuoteBytes(result.text)
                                               : "none:" + std::string(SiteTextErrorName(result.error));
}

TEST(SiteText, GivesEveryFrozenVector)
{
    const std::vector<SiteVector>& vectors = FrozenSiteVectors();
    ASSERT_GT(vectors.size(), 150u);
    for (const SiteVector& v : vectors) {
        const std::string expected = v.error.empty() ? QuoteBytes(v.text) : "none:" + v.error;
        EXPECT_EQ(Answer(SiteText(v.address, BuiltInSiteTable())), expected) << DescribeSiteVector(v);
    }
}

TEST(SiteText, ErrorsHaveNamesAndSentences)
{
    for (const SiteTextError error : kSiteTextErrors) {
        EXPECT_FALSE(SiteTextErrorName(error).empty());
        EXPECT_FALSE(DescribeSiteTextError(error).empty());
    }
}

// A name with its "xn--" labels in their Unicode form.
std::string Decoded(const std::string& name)
{
    std::string text;
    std::istringstream labels(name);
    for (std::string label; std::getline(labels, label, '.');) {
        if (label.compare(0, 4, "xn--") == 0)
            label = EncodeUtf8(DecodePunycode(label.substr(4)).value());
        text += (text.empty() ? "" : ".") + label;
    }
    return text;
}

// The list's test file: checkPublicSuffix('host', 'registrable domain' or
// null). Where it has no registrable domain, the site's text is the host as
// it is, or none at all (a leading dot).
TEST(SiteText, PassesThePublicSuffixListsOwnTests)
{
    const std::regex check(R"(^checkPublicSuffix\('([^']*)', (null|'([^']*)')\);)");
    std::istringstream file(FileText(PUBLIC_SUFFIX_LIST_TESTS));
    int checked = 0;
    for (std::string line; std::getline(file, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, check))
            continue;
        ++checked;
        const std::string host = match[1];
        const SiteTextResult result = SiteText("http://" + host + "/", BuiltInSiteTable());
        if (match[2] == "null") {
            std::string lower = Decoded(host);
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
            EXPECT_TRUE(result.error != SiteTextError::None || result.text == lower) << line << ": " << Answer(result);
        } else {
            EXPECT_EQ(Answer(result), QuoteBytes(Decoded(match[3]))) << line;
        }
    }
    EXPECT_GT(checked, 70) << "the file was not read as it is written";
}

SiteTable FixtureTable(std::vector<std::string> keys)
{
    const std::string bytes = WriteSiteTable(SiteTableData{std::move(keys), {}, {}, {}, {}}).value();
    SiteTable table;
    EXPECT_TRUE(table.Read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    return table;
}

std::string TextOf(const std::string& host, const SiteTable& table)
{
    return Answer(SiteText("https://" + host + "/", table));
}

TEST(SiteText, FollowsTheListsRules)
{
    // jp, *.kobe.jp, !city.kobe.jp, and a longer rule below the exception.
    const SiteTable table = FixtureTable({"jp", "jp.kobe.*", "!jp.kobe.city", "jp.kobe.city.deep.er"});
    const std::pair<std::string, std::string> cases[] = {
        {"jp", "\"jp\""},
        {"a.jp", "\"a.jp\""},
        {"b.a.jp", "\"a.jp\""},
        {"kobe.jp", "\"kobe.jp\""},                  // only its wildcard is a rule: kobe.jp is registrable
        {"c.kobe.jp", "\"c.kobe.jp\""},              // a public suffix by the wildcard
        {"b.c.kobe.jp", "\"b.c.kobe.jp\""},
        {"city.kobe.jp", "\"city.kobe.jp\""},        // the exception: registrable
        {"www.city.kobe.jp", "\"city.kobe.jp\""},
        {"a.er.deep.city.kobe.jp", "\"city.kobe.jp\""}, // the exception prevails over a longer rule
        {"a.b.example", "\"b.example\""},            // the default rule *
    };
    for (const auto& [host, expected] : cases)
        EXPECT_EQ(TextOf(host, table), expected) << host;

    // With no rule at all, every name is cut by the default rule.
    const SiteTable empty = FixtureTable({});
    EXPECT_EQ(TextOf("a.b.c.example.co.uk", empty), "\"co.uk\"");
    EXPECT_EQ(TextOf("localhost", empty), "\"localhost\"");
}

// Many labels, long labels and long escapes stay quick.
TEST(SiteText, HandlesLongHosts)
{
    std::string host;
    for (int i = 0; i < 20000; ++i)
        host += "a.";
    EXPECT_EQ(TextOf(host + "example.co.uk", BuiltInSiteTable()), "\"example.co.uk\"");
    EXPECT_EQ(TextOf("xn--" + std::string(100000, 'a') + ".com", BuiltInSiteTable()),
              QuoteBytes("xn--" + std::string(100000, 'a') + ".com"));
    std::string escaped;
    for (int i = 0; i < 20000; ++i)
        escaped += "%41";
    EXPECT_EQ(TextOf(escaped + ".example", BuiltInSiteTable()), QuoteBytes(std::string(20000, 'a') + ".example"));
}

} // namespace
