// The known sites' table: every entry of the data's files in it, the lookup
// by host and site text (subdomains, exact-domain rules), shared accounts
// and change-password pages, the engine's file the same bytes as the native
// build's, and a damaged table refused.
#include "knownsites/built_in_known_sites.h"
#include "knownsites/known_sites.h"
#include "site/tools/json_value.h"

#include "testing/files/whole_file.h"

#include <gtest/gtest.h>

#include <set>

namespace {

bool ReadTable(KnownSites& table, const std::string& bytes)
{
    return table.Read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

JsonValue DataFile(const std::string& name)
{
    std::string error;
    std::optional<JsonValue> value = ParseJson(FileText(std::string(KNOWN_SITES_DATA) + "/" + name), error);
    EXPECT_TRUE(value) << name << ": " << error;
    return value.value_or(JsonValue());
}

std::string RuleText(const std::optional<KnownRule>& rule)
{
    return rule ? rule->domain + ": " + rule->rules : "(none)";
}

TEST(KnownSites, HoldsEveryEntryOfTheFiles)
{
    const KnownSites& table = BuiltInKnownSites();
    std::set<std::string> named;

    const JsonValue rules = DataFile("password-rules.json");
    for (const auto& [domain, entry] : rules.object) {
        named.insert(domain);
        EXPECT_EQ(RuleText(table.RulesFor(domain, domain)), domain + ": " + entry.Member("password-rules")->string);
        const JsonValue* exact = entry.Member("exact-domain-match-only");
        const std::optional<KnownRule> onSubdomain = table.RulesFor("www." + domain, domain);
        if (exact && exact->boolean)
            EXPECT_TRUE(!onSubdomain || onSubdomain->domain != domain) << domain;
        else
            EXPECT_EQ(RuleText(onSubdomain), domain + ": " + entry.Member("password-rules")->string);
    }
    EXPECT_EQ(table.RuleCount(), rules.object.size());

    const JsonValue pages = DataFile("change-password-URLs.json");
    for (const auto& [domain, address] : pages.object) {
        named.insert(domain);
        EXPECT_EQ(table.ChangePasswordAddress(domain).value_or("(none)"), address.string) << domain;
    }
    EXPECT_EQ(table.ChangePasswordCount(), pages.object.size());

    const JsonValue groups = DataFile("shared-credentials.json");
    for (const JsonValue& group : groups.array) {
        std::vector<std::string> members;
        for (const char* list : {"shared", "from", "to"})
            if (const JsonValue* domains = group.Member(list))
                for (const JsonValue& domain : domains->array)
                    members.push_back(domain.string);
        named.insert(members.begin(), members.end());
        for (const std::string& member : members) {
            const std::vector<std::string> sharing = table.SharingAccountsWith(member);
            for (const std::string& other : members) {
                if (other != member) {
                    EXPECT_NE(std::find(sharing.begin(), sharing.end(), other), sharing.end()) << member << " with " << other;
                }
            }
        }
    }
    EXPECT_EQ(table.GroupCount(), groups.array.size());

    EXPECT_EQ(std::set<std::string>(table.Domains().begin(), table.Domains().end()), named);
    EXPECT_EQ(table.Domains().size(), named.size());
    EXPECT_GT(named.size(), 1000u);
}

// A small table of cases, written as the tool writes the built-in one.
KnownSites CaseTable()
{
    KnownSitesData data;
    data.rules = {
        {"example.com", "minlength: 8;", false},
        {"login.example.com", "required: upper;", false},
        {"exact.example", "maxlength: 12;", true},
        {"bank.example", "required: digit;", false},
    };
    data.groups = {
        {{"example.com", "example.net", "exact.example"}, {}, {}},
        {{}, {"old.example", "older.example"}, {"example.com"}},
    };
    data.changePassword = {{"example.com", "https://example.com/account/password"}};
    KnownSites table;
    const std::optional<std::string> bytes = WriteKnownSites(data);
    EXPECT_TRUE(bytes && ReadTable(table, *bytes));
    return table;
}

TEST(KnownSites, FindsARuleByTheHostThenBySiteText)
{
    const KnownSites table = CaseTable();
    const struct {
        const char* host;
        const char* siteText;
        const char* rule;
    } cases[] = {
        {"example.com", "example.com", "example.com: minlength: 8;"},
        {"www.example.com", "example.com", "example.com: minlength: 8;"},
        {"a.b.example.com", "example.com", "example.com: minlength: 8;"},
        // The nearest name with a rule wins over its parents'.
        {"login.example.com", "example.com", "login.example.com: required: upper;"},
        {"eu.login.example.com", "example.com", "login.example.com: required: upper;"},
        // A rule for the exact domain only: not for a subdomain, not even
        // through the site text, which is that domain.
        {"exact.example", "exact.example", "exact.example: maxlength: 12;"},
        {"www.exact.example", "exact.example", "(none)"},
        // Without a host, or a host the data does not know, by the site text.
        {"", "example.com", "example.com: minlength: 8;"},
        {"", "exact.example", "exact.example: maxlength: 12;"},
        {"news.example.org", "bank.example", "bank.example: required: digit;"},
        {"news.example.org", "example.org", "(none)"},
        // A name is a name: no label is matched by its end alone.
        {"myexample.com", "myexample.com", "(none)"},
        {"com", "com", "(none)"},
        {"", "", "(none)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RuleText(table.RulesFor(c.host, c.siteText)), c.rule) << c.host << " / " << c.siteText;
}

TEST(KnownSites, NamesTheSitesThatShareAccounts)
{
    using Names = std::vector<std::string>;
    const KnownSites table = CaseTable();
    EXPECT_EQ(table.SharingAccountsWith("example.net"), (Names{"example.com", "exact.example"}));
    // In both groups: each other site once, in the data's order.
    EXPECT_EQ(table.SharingAccountsWith("example.com"), (Names{"example.net", "exact.example", "old.example", "older.example"}));
    EXPECT_EQ(table.SharingAccountsWith("old.example"), (Names{"older.example", "example.com"}));
    // A host is looked up by its nearest name in a group.
    EXPECT_EQ(table.SharingAccountsWith("accounts.example.net"), (Names{"example.com", "exact.example"}));
    // A name in no group (bank.example has only a rule) shares with none.
    EXPECT_EQ(table.SharingAccountsWith("bank.example"), Names{});
    EXPECT_EQ(table.SharingAccountsWith("unknown.example"), Names{});
}

TEST(KnownSites, FindsTheChangePasswordPageOfASiteOrItsParent)
{
    const KnownSites table = CaseTable();
    EXPECT_EQ(table.ChangePasswordAddress("example.com"), "https://example.com/account/password");
    EXPECT_EQ(table.ChangePasswordAddress("login.example.com"), "https://example.com/account/password");
    EXPECT_EQ(table.ChangePasswordAddress("example.net"), std::nullopt);
}

TEST(KnownSites, ListsEveryDomainOnceInByteOrder)
{
    const std::vector<std::string> expected = {"bank.example", "exact.example", "example.com", "example.net",
                                               "login.example.com", "old.example", "older.example"};
    EXPECT_EQ(CaseTable().Domains(), expected);
}

TEST(KnownSites, TheEnginesFileHoldsTheNativeBytes)
{
    EXPECT_EQ(FileText(KNOWN_SITES_TABLE_FILE),
              std::string(reinterpret_cast<const char*>(kBuiltInKnownSites), kBuiltInKnownSitesSize));
}

TEST(KnownSites, RefusesADamagedTable)
{
    KnownSitesData data;
    data.rules = {{"bank.example", "required: digit;", false}, {"exact.example", "maxlength: 12;", true}};
    data.groups = {{{"bank.example", "exact.example"}, {}, {}}};
    data.changePassword = {{"bank.example", "https://bank.example/password"}};
    const std::string bytes = WriteKnownSites(data).value_or("");
    KnownSites table;
    ASSERT_TRUE(ReadTable(table, bytes));
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(ReadTable(table, bytes.substr(0, length))) << "a table cut to " << length << " bytes was read";
    EXPECT_TRUE(table.Domains().empty()) << "a refused table leaves the lookup empty";
    EXPECT_FALSE(table.RulesFor("bank.example", "bank.example"));
    EXPECT_FALSE(ReadTable(table, bytes + '\0'));
    std::string otherFormat = bytes;
    otherFormat[4] = 2;
    EXPECT_FALSE(ReadTable(table, otherFormat));
    // "exact.example" made "axact.example": the domains no longer in byte order.
    std::string disordered = bytes;
    const std::size_t second = disordered.find("exact.example");
    disordered[second] = 'a';
    EXPECT_FALSE(ReadTable(table, disordered));

    const std::string builtIn(reinterpret_cast<const char*>(kBuiltInKnownSites), kBuiltInKnownSitesSize);
    for (const std::size_t cut : {std::size_t{1}, std::size_t{100}, builtIn.size() / 2, builtIn.size() - 1})
        EXPECT_FALSE(ReadTable(table, builtIn.substr(0, builtIn.size() - cut))) << "the built-in table without its last " << cut << " bytes";
}

TEST(KnownSites, WritesNoTableOfDataThatCannotBeOne)
{
    const auto writes = [](KnownSitesData data) { return WriteKnownSites(data).has_value(); };
    EXPECT_TRUE(writes({{{"example.com", "minlength: 8;"}}, {}, {}}));
    EXPECT_FALSE(writes({{{"Example.com", "minlength: 8;"}}, {}, {}}));
    EXPECT_FALSE(writes({{{"example..com", "minlength: 8;"}}, {}, {}}));
    EXPECT_FALSE(writes({{{"xn--bcher-kva.example ", "minlength: 8;"}}, {}, {}}));
    EXPECT_FALSE(writes({{{"example.com", "a"}, {"example.com", "b"}}, {}, {}}));
    EXPECT_FALSE(writes({{}, {}, {{"example.com", "https://a"}, {"example.com", "https://b"}}}));
    EXPECT_FALSE(writes({{}, {}, {{"example.com", ""}}}));
    EXPECT_FALSE(writes({{}, {{{}, {}, {}}}, {}}));
    EXPECT_FALSE(writes({{}, {{{}, {"a.example"}, {}}}, {}}));
    EXPECT_FALSE(writes({{}, {{{"a.example"}, {"b.example"}, {"c.example"}}}, {}}));
    EXPECT_FALSE(writes({{}, {{{"a.example", "a.example"}, {}, {}}}, {}}));
    EXPECT_FALSE(writes({{{"example.com", std::string(0x10000, 'x')}}, {}, {}}));
}

} // namespace
