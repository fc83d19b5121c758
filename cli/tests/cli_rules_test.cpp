// mirrowin-cli --capital, --symbol and --rules: every frozen site rule and
// choice; --rules known for every known site, as the engine chooses; what
// standard error says, and that its options give the same password by
// hand; and the profile keeping the user's own values.
#include "cli/cli_options.h"
#include "cli/rules_options.h"
#include "knownsites/built_in_known_sites.h"
#include "rules/rules_description.h"
#include "site/built_in_site_table.h"
#include "site/site_text.h"
#include "testing/files/whole_file.h"
#include "testing/posix/private_config_home.h"
#include "testing/posix/run_child.h"
#include "testing/text/byte_text.h"
#include "testing/vectors/rule_vectors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kCli = MIRROWIN_CLI_PATH;
const std::string kKeyPhrase = "correct horse battery staple\n";

std::vector<std::string> TextOptions(const PasswordInputs& inputs)
{
    return {"--other-info", inputs.strOtherInfo, "--login", inputs.strLogin,
            "--max-chars", std::to_string(inputs.nMaxChars), inputs.bAllowDigits ? "--digits" : "--no-digits"};
}

// The options after ": " in what standard error says of a choice, each
// unquoted as a shell would.
std::vector<std::string> HandOptions(const std::string& said)
{
    std::vector<std::string> options;
    const std::size_t start = said.rfind(": ");
    std::string rest = said.substr(start == std::string::npos ? said.size() : start + 2);
    if (!rest.empty() && rest.back() == '\n')
        rest.pop_back();
    for (std::size_t at = 0; at < rest.size();) {
        const std::size_t end = rest[at] == '\'' || rest[at] == '"' ? rest.find(rest[at], at + 1) + 1 : rest.find(' ', at);
        std::string word = rest.substr(at, end - at);
        if (word.size() >= 2 && (word.front() == '\'' || word.front() == '"'))
            word = word.substr(1, word.size() - 2);
        options.push_back(word);
        at = end == std::string::npos ? rest.size() : rest.find_first_not_of(' ', end);
    }
    return options;
}

TEST(MirrowinCliRules, GivesTheFrozenSiteRulePasswordsOrSaysWhyNot)
{
    for (const SiteRuleVector& v : FrozenSiteRuleVectors()) {
        std::vector<std::string> args = TextOptions(v.inputs);
        if (v.capital)
            args.push_back("--capital");
        if (!v.symbol.empty())
            args.insert(args.end(), {"--symbol", v.symbol});
        const ChildResult r = RunChild(kCli, args, v.inputs.strKeyPhrase + "\n");
        const std::string what = DescribeSiteRuleVector(v) + ": " + DescribeChild(r);
        // The CLI makes no password of fewer than 2 characters.
        if (v.inputs.nMaxChars >= 0 && v.inputs.nMaxChars < kFewestPasswordChars) {
            EXPECT_EQ(r.exitStatus, 2) << what;
            EXPECT_NE(r.err.find("--max-chars " + std::to_string(v.inputs.nMaxChars) + " gives a password of fewer"),
                      std::string::npos)
                << what;
            continue;
        }
        if (v.refused == "not-a-symbol") {
            EXPECT_EQ(r.exitStatus, 2) << what;
            EXPECT_NE(r.err.find("--symbol needs one symbol"), std::string::npos) << what;
        } else if (v.refused == "no-letter") {
            EXPECT_EQ(r.exitStatus, 1) << what;
            EXPECT_EQ(r.err, "mirrowin-cli: --capital: the password has no letter to make upper-case\n") << what;
        } else if (v.refused == "ends-in-blank") {
            EXPECT_EQ(r.exitStatus, 1) << what;
            EXPECT_EQ(r.err, "mirrowin-cli: --symbol: a symbol cannot follow a password that ends in a blank (Max "
                             "Chars 17)\n")
                << what;
        } else {
            EXPECT_EQ(r.exitStatus, 0) << what;
            EXPECT_EQ(r.out, v.password + "\n") << what;
            EXPECT_EQ(r.err, "") << what;
        }
        if (!v.refused.empty()) {
            EXPECT_EQ(r.out, "") << what;
        }
    }
}

// Standard error names what the rules ask for that the user's own password
// lacks, and the options that give the chosen password without --rules.
TEST(MirrowinCliRules, MakesTheFrozenChoicesAndSaysHowToMakeThemByHand)
{
    int byHand = 0;
    for (const ChoiceVector& v : FrozenChoiceVectors()) {
        std::vector<std::string> args = TextOptions(v.inputs);
        args.insert(args.end(), {"--rules", v.rules});
        const ChildResult r = RunChild(kCli, args, v.inputs.strKeyPhrase + "\n");
        const std::string what = DescribeChoiceVector(v) + ": " + DescribeChild(r);
        if (!v.refused.empty()) {
            EXPECT_EQ(r.exitStatus, 1) << what;
            EXPECT_EQ(r.out, "") << what;
            EXPECT_EQ(r.err.rfind("mirrowin-cli: this site ", 0), 0u) << what;
            continue;
        }
        EXPECT_EQ(r.exitStatus, 0) << what;
        EXPECT_EQ(r.out, v.password + "\n") << what;
        const bool changed = v.maxChars != v.inputs.nMaxChars || v.allowDigits != (v.inputs.bAllowDigits != 0) ||
                             v.capital || !v.symbol.empty();
        if (!changed) {
            EXPECT_EQ(r.err, "") << what;
            continue;
        }
        EXPECT_EQ(r.err.rfind("this site asks for ", 0), 0u) << what;
        std::vector<std::string> hand = TextOptions(v.inputs);
        for (const std::string& option : HandOptions(r.err))
            hand.push_back(option);
        const ChildResult again = RunChild(kCli, hand, v.inputs.strKeyPhrase + "\n");
        EXPECT_EQ(again.out, r.out) << what << "; by hand: " << DescribeChild(again);
        ++byHand;
    }
    EXPECT_GT(byHand, 10);
}

// The same choice as the engine's for the rule the known sites' list holds,
// and the same words when nothing meets it.
TEST(MirrowinCliRules, TakesEveryKnownSitesRuleAsTheEngineChoosesForIt)
{
    const KnownSites& known = BuiltInKnownSites();
    int sites = 0;
    for (const std::string& domain : known.Domains()) {
        const std::optional<KnownRule> rule = known.RulesFor(domain, domain);
        if (!rule || rule->domain != domain)
            continue;
        ++sites;
        const std::string address = "https://login." + domain + "/sign-in";
        const ChildResult r =
            RunChild(kCli, {"--site", address, "--rules", "known", "--max-chars", "8", "--no-digits"}, kKeyPhrase);
        const std::string siteText = SiteText(address, BuiltInSiteTable()).text;
        const PasswordRules rules = ReadPasswordRules(rule->rules);
        const SettingChoice choice =
            ChooseSetting({siteText, "correct horse battery staple", "", 8, 0}, rules, CaseTable());
        const std::string what = domain + " (" + rule->rules + "): " + DescribeChild(r);
        if (choice.refusal != ChoiceRefusal::None) {
            EXPECT_EQ(r.exitStatus, 1) << what;
            EXPECT_EQ(r.err, "mirrowin-cli: " + DescribeRefusal(choice, rules, domain) + "\n") << what;
            continue;
        }
        EXPECT_EQ(r.exitStatus, 0) << what;
        EXPECT_EQ(r.out, choice.password + "\n") << what;
        if (!r.err.empty()) {
            EXPECT_EQ(r.err.rfind(domain + " asks for ", 0), 0u) << what;
        }
    }
    EXPECT_GT(sites, 400);
}

TEST(MirrowinCliRules, GivesASiteTheKnownListDoesNotKnowItsOwnPassword)
{
    const ChildResult plain = RunChild(kCli, {"--site", "https://www.unknown-site.example/"}, kKeyPhrase);
    const ChildResult known = RunChild(kCli, {"--site", "https://www.unknown-site.example/", "--rules", "known"}, kKeyPhrase);
    EXPECT_EQ(known.exitStatus, 0) << DescribeChild(known);
    EXPECT_EQ(known.out, plain.out);
    EXPECT_EQ(known.err,
              "unknown-site.example is not in the known sites' list: its password is as without --rules\n");
}

TEST(MirrowinCliRules, LooksTheSiteUpByItsWholeHostInAnyCase)
{
    const ChildResult upper =
        RunChild(kCli, {"--site", "HTTPS://Login.APPLE.com./x", "--rules", "known", "--max-chars", "8"}, kKeyPhrase);
    const ChildResult lower =
        RunChild(kCli, {"--site", "https://login.apple.com/", "--rules", "known", "--max-chars", "8"}, kKeyPhrase);
    EXPECT_EQ(upper.exitStatus, 0) << DescribeChild(upper);
    EXPECT_EQ(upper.out, lower.out);
    EXPECT_EQ(upper.err.rfind("apple.com asks for ", 0), 0u) << DescribeChild(upper);
}

TEST(MirrowinCliRules, KeepsTheUsersOwnValuesInTheProfile)
{
    ASSERT_EQ(RunChild(kCli, {"--max-chars", "12", "--no-digits"}, kKeyPhrase).exitStatus, 0);
    const ChildResult chosen =
        RunChild(kCli, {"--rules", "maxlength: 6; required: digit; allowed: lower, upper"}, kKeyPhrase);
    EXPECT_EQ(chosen.exitStatus, 0) << DescribeChild(chosen);
    EXPECT_EQ(chosen.out.size(), 7u) << DescribeChild(chosen);
    EXPECT_NE(chosen.err.find(": --max-chars 6 --digits"), std::string::npos) << chosen.err;
    EXPECT_EQ(FileText(CliProfilePath()), "[Settings]\nMax Chars=12\nDigits=0\n");

    const ChildResult refused = RunChild(kCli, {"--max-chars", "9", "--rules", "minlength: 30"}, kKeyPhrase);
    EXPECT_EQ(refused.exitStatus, 1) << DescribeChild(refused);
    EXPECT_EQ(refused.err,
              "mirrowin-cli: this site asks for at least 30 characters; a Mirrowin password has at most 16 and a "
              "symbol\n");
    EXPECT_EQ(FileText(CliProfilePath()), "[Settings]\nMax Chars=12\nDigits=0\n");
}

TEST(FlagsFor, GivesTheOptionsOfWhatChangedWithTheSymbolQuotedForAShell)
{
    const SiteSetting own{8, 0, {}};
    const struct {
        SiteSetting chosen;
        const char* flags;
    } cases[] = {
        {{8, 0, {}}, ""},
        {{8, 0, {true, '!'}}, "--capital --symbol '!'"},
        {{12, 1, {false, '#'}}, "--max-chars 12 --digits --symbol '#'"},
        {{8, 0, {false, '\''}}, "--symbol \"'\""},
        {{8, 0, {false, '"'}}, "--symbol '\"'"},
        {{8, 0, {false, '\\'}}, "--symbol '\\'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FlagsFor(c.chosen, own), c.flags) << c.flags;
    EXPECT_EQ(FlagsFor({8, 0, {}}, {16, 1, {}}), "--max-chars 8 --no-digits");
    EXPECT_EQ(FlagsFor({8, 1, {}}, {8, 2, {}}), "");
}

} // namespace
