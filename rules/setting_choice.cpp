#include "rules/setting_choice.h"

#include "derive/derive_password.h"

#include <string_view>
#include <vector>

namespace {

constexpr std::int32_t kFewestChars = 2;
constexpr std::int32_t kMostChars = 16;
// The one symbol of a candidate without Symbol.
constexpr std::string_view kNoSymbol("", 1);

// The user's own Max Chars, then every other from 2 to 16: the smallest
// change first, and of two as large the longer.
std::vector<std::int32_t> MaxCharsByCloseness(std::int32_t own)
{
    std::vector<std::int32_t> order{own};
    const std::size_t count = 1 + static_cast<std::size_t>(kMostChars - kFewestChars + 1) -
                              (own >= kFewestChars && own <= kMostChars ? 1 : 0);
    const std::int64_t nearest = own < kFewestChars ? kFewestChars - std::int64_t{own}
                                 : own > kMostChars ? std::int64_t{own} - kMostChars
                                                    : 1;
    for (std::int64_t change = nearest; order.size() < count; ++change)
        for (const std::int64_t m : {own + change, own - change})
            if (m >= kFewestChars && m <= kMostChars)
                order.push_back(static_cast<std::int32_t>(m));
    return order;
}

ChoiceRefusal RefusalOf(const PasswordRules& rules, std::size_t& line, std::size_t& otherLine)
{
    const CharacterSet allowed = rules.AllowedCharacters();
    const CharacterSet symbols = CharacterSet::Of(kSymbolOrder);
    const CharacterSet lettersAndDigits =
        CharacterSet::Range('a', 'z') | CharacterSet::Range('A', 'Z') | CharacterSet::Range('0', '9');
    const std::int32_t longest = kLongestSitePassword - (allowed.Intersects(symbols) ? 0 : 1);
    if (rules.minLength && rules.maxLength && *rules.minLength > *rules.maxLength)
        return ChoiceRefusal::Contradictory;
    if (rules.minLength && *rules.minLength > longest)
        return ChoiceRefusal::TooLong;
    if (rules.maxLength && *rules.maxLength < kFewestChars)
        return ChoiceRefusal::TooShort;
    if (!allowed.Intersects(CharacterSet::Range('a', 'z')))
        return ChoiceRefusal::NoLowerCase;
    for (line = 0; line < rules.required.size(); ++line)
        if (!rules.RequiredCharacters(line).Intersects(lettersAndDigits | symbols))
            return ChoiceRefusal::NoCharacter;
    // The required lines only a symbol meets: one symbol must meet them all.
    std::vector<std::size_t> symbolLines;
    CharacterSet common = allowed & symbols;
    for (std::size_t l = 0; l < rules.required.size(); ++l)
        if (!rules.RequiredCharacters(l).Intersects(lettersAndDigits)) {
            symbolLines.push_back(l);
            common &= rules.RequiredCharacters(l);
        }
    if (symbolLines.size() >= 2 && common.Empty()) {
        line = symbolLines[0];
        otherLine = symbolLines[1];
        for (std::size_t a = 0; a < symbolLines.size(); ++a)
            for (std::size_t b = a + 1; b < symbolLines.size(); ++b)
                if ((rules.RequiredCharacters(symbolLines[a]) & rules.RequiredCharacters(symbolLines[b]) & symbols)
                        .Empty()) {
                    line = symbolLines[a];
                    otherLine = symbolLines[b];
                    return ChoiceRefusal::TwoSymbols;
                }
        return ChoiceRefusal::TwoSymbols;
    }
    line = 0;
    return ChoiceRefusal::NoPassword;
}

} // namespace

std::string_view ChoiceRefusalName(ChoiceRefusal refusal)
{
    switch (refusal) {
    case ChoiceRefusal::None:
        return "";
    case ChoiceRefusal::Contradictory:
        return "contradictory";
    case ChoiceRefusal::TooLong:
        return "too-long";
    case ChoiceRefusal::TooShort:
        return "too-short";
    case ChoiceRefusal::NoLowerCase:
        return "no-lower-case";
    case ChoiceRefusal::NoCharacter:
        return "no-character";
    case ChoiceRefusal::TwoSymbols:
        return "two-symbols";
    case ChoiceRefusal::NoPassword:
        return "no-password";
    }
    return "";
}

SiteRulesError SettingPassword(const PasswordInputs& inputs, const SiteSetting& setting, const CaseTable& caseTable,
                               std::string& password)
{
    PasswordInputs derived = inputs;
    derived.nMaxChars = setting.nMaxChars;
    derived.bAllowDigits = setting.bAllowDigits;
    return ApplySiteRules(DerivePassword(derived, caseTable), setting.siteRules, password);
}

SettingChoice ChooseSetting(const PasswordInputs& inputs, const PasswordRules& rules, const CaseTable& caseTable)
{
    const std::int32_t ownDigits = inputs.bAllowDigits != 0 ? 1 : 0;
    SettingChoice choice;
    choice.setting = {inputs.nMaxChars, ownDigits, {}};

    // Each derivation once: by Max Chars and the digits option.
    PasswordInputs derived = inputs;
    std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, Password>> derivedPasswords;
    derivedPasswords.reserve(2 * (kMostChars - kFewestChars + 2));
    const auto passwordOf = [&](std::int32_t maxChars, std::int32_t digits) -> const Password& {
        for (const auto& [setting, password] : derivedPasswords)
            if (setting == std::make_pair(maxChars, digits))
                return password;
        derived.nMaxChars = maxChars;
        derived.bAllowDigits = digits;
        derivedPasswords.emplace_back(std::make_pair(maxChars, digits), DerivePassword(derived, caseTable));
        return derivedPasswords.back().second;
    };

    // A symbol the rules do not allow fails every check: it is not tried.
    const CharacterSet allowed = rules.AllowedCharacters();
    std::string symbols;
    for (const char symbol : kSymbolOrder)
        if (allowed.Contains(symbol))
            symbols += symbol;

    std::string password;
    const auto meets = [&](const Password& base, const SiteRules& siteRules) {
        return ApplySiteRules(base, siteRules, password) == SiteRulesError::None && MeetsRules(password, rules);
    };
    // The candidates in the order of closeness: by the number of changes,
    // the change of Max Chars, then no Symbol before Symbol and no Capital
    // before Capital; Allow Digits makes up the number of changes.
    const std::vector<std::int32_t> maxCharsOrder = MaxCharsByCloseness(inputs.nMaxChars);
    for (int changes = 0; changes <= 4; ++changes)
        for (const std::int32_t maxChars : maxCharsOrder)
            for (const bool symbol : {false, true})
                for (const bool capital : {false, true}) {
                    const int digitsChange = changes - (maxChars != inputs.nMaxChars) - symbol - capital;
                    if (digitsChange != 0 && digitsChange != 1)
                        continue;
                    const std::int32_t digits = digitsChange ? 1 - ownDigits : ownDigits;
                    const Password& base = passwordOf(maxChars, digits);
                    for (const char s : symbol ? std::string_view(symbols) : kNoSymbol)
                        if (meets(base, {capital, s})) {
                            choice.setting = {maxChars, digits, {capital, s}};
                            choice.password = std::move(password);
                            return choice;
                        }
                }
    choice.refusal = RefusalOf(rules, choice.line, choice.otherLine);
    return choice;
}
