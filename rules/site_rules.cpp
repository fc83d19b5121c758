#include "rules/site_rules.h"

#include <algorithm>

bool IsSiteSymbol(char c)
{
    return c > ' ' && c <= '~' && !(c >= '0' && c <= '9') && !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z');
}

std::string_view SiteRulesErrorName(SiteRulesError error)
{
    switch (error) {
    case SiteRulesError::None:
        return "";
    case SiteRulesError::NoLetter:
        return "no-letter";
    case SiteRulesError::EndsInBlank:
        return "ends-in-blank";
    case SiteRulesError::NotASymbol:
        return "not-a-symbol";
    }
    return "";
}

std::string_view DescribeSiteRulesError(SiteRulesError error)
{
    switch (error) {
    case SiteRulesError::None:
        return "";
    case SiteRulesError::NoLetter:
        return "the password has no letter to make upper-case";
    case SiteRulesError::EndsInBlank:
        return "a symbol cannot follow a password that ends in a blank (Max Chars 17)";
    case SiteRulesError::NotASymbol:
        return "a symbol is one printable ASCII character that is neither a letter, a digit nor a blank";
    }
    return "";
}

SiteRulesError ApplySiteRules(std::string_view password, const SiteRules& rules, std::string& out)
{
    out.clear();
    if (rules.symbol != '\0') {
        if (!IsSiteSymbol(rules.symbol))
            return SiteRulesError::NotASymbol;
        if (!password.empty() && password.back() == ' ')
            return SiteRulesError::EndsInBlank;
    }
    out.assign(password);
    if (rules.capital) {
        const auto letter = std::find_if(out.begin(), out.end(), [](char c) { return c >= 'a' && c <= 'z'; });
        if (letter == out.end()) {
            out.clear();
            return SiteRulesError::NoLetter;
        }
        *letter = static_cast<char>(*letter - 'a' + 'A');
    }
    if (rules.symbol != '\0')
        out += rules.symbol;
    return SiteRulesError::None;
}
