#include "site/look_alike.h"

#include "site/punycode.h"
#include "site/utf8.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

namespace {

// Lower-case letters of other alphabets that look like a Latin letter in
// common fonts, each with that letter: the single-letter Latin prototypes
// that Unicode's confusables data (UTS 39) gives the Cyrillic, Greek and
// Armenian letters a host can hold (host names are lower case), reviewed
// one by one. Letters that only look Latin in capitals or small capitals
// (к, т, в) are left out, as are letters whose look-alike is no ASCII
// letter (ё, β).
struct LatinLookAlike {
    char32_t letter;
    char latin;
};
constexpr LatinLookAlike kLatinLookAlikes[] = {
    {U'ι', 'i'}, {U'ν', 'v'}, {U'ο', 'o'}, {U'ρ', 'p'}, {U'υ', 'u'}, {U'χ', 'x'}, {U'α', 'a'},
    {U'γ', 'y'}, {U'η', 'n'}, {U'κ', 'k'}, {U'ϲ', 'c'}, {U'ϳ', 'j'},
    {U'а', 'a'}, {U'г', 'r'}, {U'е', 'e'}, {U'о', 'o'}, {U'п', 'n'}, {U'р', 'p'}, {U'с', 'c'},
    {U'у', 'y'}, {U'х', 'x'}, {U'ѕ', 's'}, {U'і', 'i'}, {U'ј', 'j'}, {U'ѡ', 'w'}, {U'ү', 'y'},
    {U'һ', 'h'}, {U'ӏ', 'l'}, {U'ԁ', 'd'}, {U'ԛ', 'q'}, {U'ԝ', 'w'},
    {U'զ', 'q'}, {U'հ', 'h'}, {U'ո', 'n'}, {U'ս', 'u'}, {U'ց', 'g'}, {U'օ', 'o'},
};

std::optional<char> LatinLookAlikeOf(char32_t c)
{
    for (const LatinLookAlike& entry : kLatinLookAlikes)
        if (entry.letter == c)
            return entry.latin;
    return std::nullopt;
}

// The scripts whose characters stand beside any other's: digits, the
// hyphen, combining marks.
bool IsSharedScript(std::string_view script)
{
    return script == "Common" || script == "Inherited";
}

// The mixes of scripts that names are written in (UTS 39's highly
// restrictive level, which browsers show in Unicode): Latin with Japanese,
// Chinese or Korean.
bool IsUsualMix(const std::set<std::string_view>& scripts)
{
    const std::set<std::string_view> usual[] = {
        {"Latin", "Han", "Hiragana", "Katakana"},
        {"Latin", "Han", "Bopomofo"},
        {"Latin", "Han", "Hangul"},
    };
    return std::any_of(std::begin(usual), std::end(usual), [&](const std::set<std::string_view>& mix) {
        return std::includes(mix.begin(), mix.end(), scripts.begin(), scripts.end());
    });
}

std::string Joined(const std::vector<std::string>& labels)
{
    std::string name;
    for (const std::string& label : labels)
        name += (name.empty() ? "" : ".") + label;
    return name;
}

} // namespace

LookAlikeName JudgeLookAlike(std::string_view siteText, const SiteTable& table)
{
    LookAlikeName judged;
    std::vector<std::string> addressBar, latin;
    bool allHaveLatinTwins = true;
    std::string_view rest = siteText;
    while (true) {
        const std::size_t dot = rest.find('.');
        const std::string_view text = rest.substr(0, dot);
        const std::u32string label = DecodeUtf8(text).value_or(U"");
        std::set<std::string_view> scripts;
        std::string asLatin;
        bool labelHasLatinTwins = true;
        for (const char32_t c : label) {
            const std::string_view script = table.ScriptOf(c);
            if (!IsSharedScript(script))
                scripts.insert(script);
            if (c < 0x80)
                asLatin += static_cast<char>(c);
            else if (const std::optional<char> twin = LatinLookAlikeOf(c))
                asLatin += *twin;
            else
                labelHasLatinTwins = false;
        }
        const bool international = std::any_of(label.begin(), label.end(), [](char32_t c) { return c >= 0x80; });
        LookAlikeName::Kind kind = LookAlikeName::Kind::None;
        if (scripts.size() > 1 && !IsUsualMix(scripts))
            kind = LookAlikeName::Kind::MixedAlphabets;
        else if (international && labelHasLatinTwins && scripts.size() == 1 && *scripts.begin() != "Latin")
            kind = LookAlikeName::Kind::LooksLatin;
        if (kind != LookAlikeName::Kind::None && judged.kind == LookAlikeName::Kind::None) {
            judged.kind = kind;
            std::string names;
            if (scripts.count("Latin"))
                names = "Latin";
            for (const std::string_view script : scripts)
                if (script != "Latin")
                    names += (names.empty() ? "" : " and ") + std::string(script);
            judged.alphabets = names;
        }
        allHaveLatinTwins &= labelHasLatinTwins;
        const std::optional<std::string> punycode = international ? EncodePunycode(label) : std::nullopt;
        addressBar.push_back(punycode ? "xn--" + *punycode : std::string(text));
        latin.push_back(asLatin);
        if (dot == std::string_view::npos)
            break;
        rest.remove_prefix(dot + 1);
    }
    if (judged.kind == LookAlikeName::Kind::None)
        return judged;
    judged.addressBarForm = Joined(addressBar);
    if (allHaveLatinTwins)
        judged.looksLike = Joined(latin);
    return judged;
}

std::string DescribeLookAlike(std::string_view siteText, const LookAlikeName& judged)
{
    std::string sentence(siteText);
    switch (judged.kind) {
    case LookAlikeName::Kind::None:
        return "";
    case LookAlikeName::Kind::MixedAlphabets:
        sentence += " mixes letters of two alphabets (" + judged.alphabets + ")";
        break;
    case LookAlikeName::Kind::LooksLatin:
        sentence += " is written in " + judged.alphabets + " letters that look like Latin ones";
        break;
    }
    if (!judged.looksLike.empty())
        sentence += ": it is not " + judged.looksLike;
    return sentence + ". The address bar shows it as " + judged.addressBarForm + ".";
}
