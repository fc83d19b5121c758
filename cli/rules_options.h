#pragma once

#include "rules/setting_choice.h"

#include <string>
#include <string_view>

// What --rules, --capital and --symbol make of the password (rules/).

// The options that give `chosen` by hand where it differs from `own`:
// "--max-chars 12 --digits --capital --symbol '!'".
std::string FlagsFor(const SiteSetting& chosen, const SiteSetting& own);

// What mirrowin-cli says on standard error of a choice that changed the
// user's own setting, `who` naming the site: "example.com asks for an
// upper-case letter and a symbol: --capital --symbol '!'"; empty when it
// changed nothing.
std::string DescribeChoice(const SettingChoice& choice, const SiteSetting& own, std::string_view ownPassword,
                           const PasswordRules& rules, std::string_view who);
