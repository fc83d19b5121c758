#pragma once

#include "site/site_table.h"

#include <string>
#include <string_view>

// Whether a site's text can pass for another name: a label that mixes
// alphabets ("pаypal.com", a Cyrillic а among Latin letters), or one written
// wholly in letters of another alphabet that look Latin ("аррӏе.com", all
// Cyrillic, reads as "apple.com"). The browsers' address bars show such a
// name in its "xn--" form, which is the name's true spelling.
struct LookAlikeName {
    enum class Kind {
        None,           // one alphabet (or the mixes Japanese, Chinese and Korean names are written in)
        MixedAlphabets, // a label mixes alphabets
        LooksLatin,     // a label is written in letters of another alphabet that look Latin
    };
    Kind kind = Kind::None;
    // The name as the address bar shows it: each label outside ASCII as
    // "xn--" and its Punycode ("xn--80ak6aa92e.com"); empty for None.
    std::string addressBarForm;
    // The Latin name it looks like ("apple.com"), where each letter of
    // another alphabet has a Latin look-alike; else empty.
    std::string looksLike;
    // The alphabets of the first such label, by their Unicode names
    // ("Cyrillic", or "Latin and Cyrillic").
    std::string alphabets;
};

// `siteText` (UTF-8, as SiteText gives it) judged by the scripts of the
// table and a reviewed list of letters that look Latin.
LookAlikeName JudgeLookAlike(std::string_view siteText, const SiteTable& table);

// A plain warning for a message, naming both forms: "аррӏе.com is written
// in Cyrillic letters that look like Latin ones: it is not apple.com. The
// address bar shows it as xn--80ak6aa92e.com." Empty for None.
std::string DescribeLookAlike(std::string_view siteText, const LookAlikeName& judged);
