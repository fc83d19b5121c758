#pragma once

#include <string>
#include <string_view>

// The two changes after the password that sites which ask for an upper-case
// letter or a symbol need, so simple that a user applies them by hand:
// Capital makes the password's first letter a to z upper-case; Symbol
// appends one symbol.
struct SiteRules {
    bool capital = false;
    char symbol = '\0'; // none

    bool Any() const { return capital || symbol != '\0'; }
    friend bool operator==(const SiteRules&, const SiteRules&) = default;
};

// Whether Symbol may append `c`: a printable ASCII character that is neither
// a letter, a digit nor a blank.
bool IsSiteSymbol(char c);

// Every symbol, in the order the choice tries them (rules/setting_choice.h):
// those most sites take first.
inline constexpr std::string_view kSymbolOrder = "!@#$%&*?-_+=.^~:;,/|()[]{}<>'\"\\`";

enum class SiteRulesError {
    None,
    NoLetter,    // Capital, and the password has no letter
    EndsInBlank, // Symbol after a password that ends in a blank (Max Chars 17)
    NotASymbol,  // Symbol of a character IsSiteSymbol refuses
};

// The error's name in the vector files and for the page's script:
// "no-letter", "ends-in-blank", "not-a-symbol"; "" for None.
std::string_view SiteRulesErrorName(SiteRulesError error);

// A sentence for a message: "the password has no letter to make upper-case".
std::string_view DescribeSiteRulesError(SiteRulesError error);

// `password` with the rules applied, into `out`; on an error `out` is left
// empty.
SiteRulesError ApplySiteRules(std::string_view password, const SiteRules& rules, std::string& out);
