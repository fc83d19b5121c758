#pragma once

#include "derive/case_table.h"
#include "derive/password_inputs.h"
#include "rules/password_rules.h"
#include "rules/site_rules.h"

#include <cstddef>
#include <cstdint>
#include <string>

// How a password is made for a site: the derivation's Max Chars and Allow
// Digits (0 or 1), then the site rules.
struct SiteSetting {
    std::int32_t nMaxChars = 8;
    std::int32_t bAllowDigits = 0;
    SiteRules siteRules;

    friend bool operator==(const SiteSetting&, const SiteSetting&) = default;
};

// Why no setting meets a site's rules, by the first that holds of:
enum class ChoiceRefusal {
    None,
    Contradictory, // a minimum length above the maximum
    TooLong,       // a minimum above 16, or above 17 when a symbol is allowed
    TooShort,      // a maximum below 2
    NoLowerCase,   // lower-case letters not allowed
    NoCharacter,   // a required line that no character of a Mirrowin password meets
    TwoSymbols,    // two required lines only symbols meet, and no one symbol meets both
    NoPassword,    // none of the above, yet no setting's password for these texts meets them
};

// The error's name in the vector files and for the page's script:
// "contradictory", "too-long", "too-short", "no-lower-case", "no-character",
// "two-symbols", "no-password"; "" for None.
std::string_view ChoiceRefusalName(ChoiceRefusal refusal);

struct SettingChoice {
    // The setting chosen; when refused, the user's own.
    SiteSetting setting;
    // Its password, which meets the rules; empty when refused.
    std::string password;
    ChoiceRefusal refusal = ChoiceRefusal::None;
    // The required lines a refusal of NoCharacter (first) or TwoSymbols
    // (both) is about.
    std::size_t line = 0;
    std::size_t otherLine = 0;
};

// The longest password a setting gives: 16 characters and a symbol.
inline constexpr std::int32_t kLongestSitePassword = 17;

// The setting closest to the user's (their Max Chars and Allow Digits in
// `inputs`, without Capital or Symbol) whose password for `inputs` meets
// `rules`, each candidate's password derived and checked; or a refusal.
//
// The candidates: the user's own Max Chars and every one from 2 to 16;
// Allow Digits on and off; Capital on and off; no symbol or one. Closest
// means, in this order:
//   1. the fewest changes (Max Chars, Allow Digits, Capital and Symbol each
//      count one);
//   2. the smallest change of Max Chars, and of two as large the longer;
//   3. no Symbol before Symbol, then no Capital before Capital (what the
//      user of the Windows program need not apply by hand comes first);
//   4. of the symbols, the first in kSymbolOrder with which the password
//      meets the rules.
// The user's own setting comes first, so rules it meets (and an empty rules
// text) change nothing.
SettingChoice ChooseSetting(const PasswordInputs& inputs, const PasswordRules& rules, const CaseTable& caseTable);

// The password of `setting` for the texts of `inputs`, or the site rules'
// error (and no password).
SiteRulesError SettingPassword(const PasswordInputs& inputs, const SiteSetting& setting, const CaseTable& caseTable,
                               std::string& password);
