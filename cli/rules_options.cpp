#include "cli/rules_options.h"

#include "rules/rules_description.h"

namespace {

// A symbol as a shell takes it back: between single quotes, the single
// quote itself between double quotes.
std::string ShellQuoted(char symbol)
{
    return symbol == '\'' ? "\"'\"" : "'" + std::string(1, symbol) + "'";
}

} // namespace

std::string FlagsFor(const SiteSetting& chosen, const SiteSetting& own)
{
    std::string flags;
    const auto add = [&flags](const std::string& flag) { flags += (flags.empty() ? "" : " ") + flag; };
    if (chosen.nMaxChars != own.nMaxChars)
        add("--max-chars " + std::to_string(chosen.nMaxChars));
    if ((chosen.bAllowDigits != 0) != (own.bAllowDigits != 0))
        add(chosen.bAllowDigits ? "--digits" : "--no-digits");
    if (chosen.siteRules.capital)
        add("--capital");
    if (chosen.siteRules.symbol != '\0')
        add("--symbol " + ShellQuoted(chosen.siteRules.symbol));
    return flags;
}

std::string DescribeChoice(const SettingChoice& choice, const SiteSetting& own, std::string_view ownPassword,
                           const PasswordRules& rules, std::string_view who)
{
    const std::string flags = FlagsFor(choice.setting, own);
    if (choice.refusal != ChoiceRefusal::None || flags.empty())
        return "";
    return std::string(who) + " asks for " + DescribeUnmetRules(ownPassword, rules) + ": " + flags;
}
