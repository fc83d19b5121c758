#include "rules/setting_choice.h"

#include "derive/derive_password.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <vector>

namespace {

constexpr std::int32_t kFewestChars = 2;
constexpr std::int32_t kMostChars = 16;

struct Candidate {
    std::int32_t maxChars;
    std::int32_t allowDigits;
    bool capital;
    bool symbol;
    std::tuple<int, std::int64_t, bool, bool, bool> closeness;
};

// Every candidate, the closest first (the order ChooseSetting describes).
std::vector<Candidate> CandidatesByCloseness(std::int32_t ownMaxChars, std::int32_t ownDigits)
{
    std::vector<std::int32_t> maxChars{ownMaxChars};
    for (std::int32_t m = kFewestChars; m <= kMostChars; ++m)
        if (m != ownMaxChars)
            maxChars.push_back(m);
    std::vector<Candidate> candidates;
    for (const std::int32_t m : maxChars)
        for (const std::int32_t digits : {0, 1})
            for (const bool capital : {false, true})
                for (const bool symbol : {false, true}) {
                    const std::int64_t distance = std::abs(static_cast<std::int64_t>(m) - ownMaxChars);
                    const int changes = (m != ownMaxChars) + (digits != ownDigits) + capital + symbol;
                    candidates.push_back({m, digits, capital, symbol,
                                          {changes, distance, m < ownMaxChars, symbol, capital}});
                }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.closeness < b.closeness; });
    return candidates;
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
                if (!rules.RequiredCharacters(symbolLines[a]).Intersects(rules.RequiredCharacters(symbolLines[b]))) {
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
    for (const Candidate& c : CandidatesByCloseness(inputs.nMaxChars, ownDigits)) {
        const Password& base = passwordOf(c.maxChars, c.allowDigits);
        std::optional<SiteRules> met;
        if (!c.symbol) {
            if (meets(base, {c.capital, '\0'}))
                met = SiteRules{c.capital, '\0'};
        } else {
            for (const char symbol : symbols)
                if (meets(base, {c.capital, symbol})) {
                    met = SiteRules{c.capital, symbol};
                    break;
                }
        }
        if (met) {
            choice.setting = {c.maxChars, c.allowDigits, *met};
            choice.password = std::move(password);
            return choice;
        }
    }
    choice.refusal = RefusalOf(rules, choice.line, choice.otherLine);
    return choice;
}
