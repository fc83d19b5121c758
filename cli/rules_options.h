#pragma once

#include "knownsites/known_sites.h"
#include "rules/setting_choice.h"

#include <optional>
#include <string>
#include <string_view>

// What --rules, --capital and --symbol make of the password (rules/).

// The known sites' rule for the site of `address`, looked up as the browser
// extension looks it up: by the address's host (in lower case, without a
// trailing dot, as the browser holds it), then by its site text.
std::optional<KnownRule> KnownRuleOf(std::string_view address, std::string_view siteText, const KnownSites& known);

// The options that give `chosen` by hand where it differs from `own`:
// "--max-chars 12 --digits --capital --symbol '!'".
std::string FlagsFor(const SiteSetting& chosen, const SiteSetting& own);

// What mirrowin-cli says on standard error of a choice that changed the
// user's own setting, `who` naming the site: "example.com asks for an
// upper-case letter and a symbol: --capital --symbol '!'"; empty when it
// changed nothing.
std::string DescribeChoice(const SettingChoice& choice, const SiteSetting& own, std::string_view ownPassword,
                           const PasswordRules& rules, std::string_view who);
