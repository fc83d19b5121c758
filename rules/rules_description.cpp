#include "rules/rules_description.h"

#include <vector>

namespace {

const CharacterSet kLower = CharacterSet::Range('a', 'z');
const CharacterSet kUpper = CharacterSet::Range('A', 'Z');
const CharacterSet kDigits = CharacterSet::Range('0', '9');
const CharacterSet kSymbols = CharacterSet::Of(kSymbolOrder);
const CharacterSet kBlank = CharacterSet::Of(" ");

std::string Join(const std::vector<std::string>& phrases, std::string_view lastJoin = " and ")
{
    std::string text;
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        if (i > 0)
            text += i + 1 == phrases.size() ? lastJoin : std::string_view(", ");
        text += phrases[i];
    }
    return text;
}

std::string Characters(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " character" : " characters");
}

// "!#$ or a blank": the characters of a set, a blank named.
std::string ListOf(const CharacterSet& set)
{
    std::string listed = (set & ~kBlank).AsciiCharacters();
    if (set.Contains(' '))
        listed += listed.empty() ? "a blank" : " or a blank";
    return listed;
}

std::string DescribeClass(const CharacterClass& c)
{
    switch (c.kind) {
    case CharacterClassKind::Upper:
        return "an upper-case letter";
    case CharacterClassKind::Lower:
        return "a lower-case letter";
    case CharacterClassKind::Digit:
        return "a digit";
    case CharacterClassKind::Special:
        return "a symbol";
    case CharacterClassKind::AsciiPrintable:
        return "a printable ASCII character";
    case CharacterClassKind::Unicode:
        return "any character";
    case CharacterClassKind::Custom:
        break;
    }
    return c.characters.AsciiCharacters() == " " ? "a blank" : "one of " + ListOf(c.characters);
}

std::string DescribeRequired(const std::vector<CharacterClass>& line)
{
    CharacterSet characters;
    for (const CharacterClass& c : line)
        characters |= c.characters;
    if (characters == (kLower | kUpper))
        return "a letter";
    if (characters == (kLower | kUpper | kDigits))
        return "a letter or a digit";
    std::vector<std::string> alternatives;
    for (const CharacterClass& c : line)
        alternatives.push_back(DescribeClass(c));
    return Join(alternatives, " or ");
}

// The kinds of character in `set`, whole kinds by their names:
// "lower-case letters", "digits", "the symbols !#$", "blanks".
std::vector<std::string> KindsOf(const CharacterSet& set)
{
    std::vector<std::string> kinds;
    CharacterSet rest = set;
    const auto whole = [&](const CharacterSet& kind, const char* name) {
        if (kind.IsSubsetOf(rest)) {
            kinds.push_back(name);
            rest &= ~kind;
        }
    };
    if ((kLower | kUpper).IsSubsetOf(rest)) {
        kinds.push_back("letters");
        rest &= ~(kLower | kUpper);
    }
    whole(kLower, "lower-case letters");
    whole(kUpper, "upper-case letters");
    whole(kDigits, "digits");
    const CharacterSet someLettersAndDigits = rest & (kLower | kUpper | kDigits);
    if (!someLettersAndDigits.Empty())
        kinds.push_back("the characters " + someLettersAndDigits.AsciiCharacters());
    if (kSymbols.IsSubsetOf(rest))
        kinds.push_back("symbols");
    else if (const CharacterSet some = rest & kSymbols; !some.Empty())
        kinds.push_back((some.AsciiCharacters().size() == 1 ? "the symbol " : "the symbols ") + some.AsciiCharacters());
    if (rest.Contains(' '))
        kinds.push_back("blanks");
    return kinds;
}

std::string LengthPhrase(const PasswordRules& rules)
{
    if (rules.minLength && rules.maxLength && *rules.minLength == *rules.maxLength)
        return Characters(static_cast<std::size_t>(*rules.maxLength));
    if (rules.minLength && rules.maxLength)
        return std::to_string(*rules.minLength) + " to " + Characters(static_cast<std::size_t>(*rules.maxLength));
    if (rules.minLength)
        return "at least " + Characters(static_cast<std::size_t>(*rules.minLength));
    return "at most " + Characters(static_cast<std::size_t>(*rules.maxLength));
}

std::string InARowPhrase(std::int32_t maxConsecutive)
{
    return maxConsecutive == 1 ? "no character twice in a row"
                               : "no character more than " + std::to_string(maxConsecutive) + " times in a row";
}

} // namespace

std::string DescribeRules(const PasswordRules& rules)
{
    std::vector<std::string> phrases;
    if ((rules.minLength && *rules.minLength > 0) || rules.maxLength)
        phrases.push_back(LengthPhrase(rules));
    for (const std::vector<CharacterClass>& line : rules.required)
        phrases.push_back(DescribeRequired(line));
    if (const CharacterSet allowed = rules.AllowedCharacters(); !CharacterSet::Range(' ', '~').IsSubsetOf(allowed))
        phrases.push_back("only " + Join(KindsOf(allowed)));
    if (rules.maxConsecutive)
        phrases.push_back(InARowPhrase(*rules.maxConsecutive));
    return Join(phrases);
}

std::string DescribeUnmetRules(std::string_view password, const PasswordRules& rules)
{
    const RulesCheck check = CheckRules(password, rules);
    std::vector<std::string> phrases;
    if (check.tooShort)
        phrases.push_back("at least " + Characters(static_cast<std::size_t>(*rules.minLength)));
    if (check.tooLong)
        phrases.push_back("at most " + Characters(static_cast<std::size_t>(*rules.maxLength)));
    for (const std::size_t line : check.unmetRequired)
        phrases.push_back(DescribeRequired(rules.required[line]));
    // A kind of character the rules take none of by its name, else the
    // characters the password should not hold.
    const CharacterSet allowed = rules.AllowedCharacters();
    const struct {
        CharacterSet kind;
        const char* none;
    } kinds[] = {{kLower, "no lower-case letters"}, {kUpper, "no upper-case letters"}, {kDigits, "no digits"},
                 {kSymbols, "no symbols"}, {kBlank, "no blanks"}};
    for (const auto& [kind, none] : kinds) {
        const CharacterSet held = check.notAllowed & kind;
        if (held.Empty())
            continue;
        phrases.push_back(kind.Intersects(allowed) ? "none of " + held.AsciiCharacters() : std::string(none));
    }
    if (check.tooManyInARow)
        phrases.push_back(InARowPhrase(*rules.maxConsecutive));
    return Join(phrases);
}

std::string DescribeRefusal(const SettingChoice& choice, const PasswordRules& rules, std::string_view who)
{
    const std::string site(who);
    switch (choice.refusal) {
    case ChoiceRefusal::None:
        return "";
    case ChoiceRefusal::Contradictory:
        return site + " asks for at least " + Characters(static_cast<std::size_t>(*rules.minLength)) +
               " and at most " + std::to_string(*rules.maxLength) + ", which no password has";
    case ChoiceRefusal::TooLong:
        if (rules.AllowedCharacters().Intersects(kSymbols))
            return site + " asks for at least " + Characters(static_cast<std::size_t>(*rules.minLength)) +
                   "; a Mirrowin password has at most 16 and a symbol";
        return site + " asks for at least " + Characters(static_cast<std::size_t>(*rules.minLength)) +
               " and takes no symbol; a Mirrowin password has at most 16 without one";
    case ChoiceRefusal::TooShort:
        return site + " asks for at most " + Characters(static_cast<std::size_t>(*rules.maxLength)) +
               "; a Mirrowin password has at least 2";
    case ChoiceRefusal::NoLowerCase:
        return site + " takes no lower-case letters; a Mirrowin password is made of them";
    case ChoiceRefusal::NoCharacter:
        return site + " asks for " + DescribeRequired(rules.required[choice.line]) +
               "; a Mirrowin password has letters, digits and one symbol";
    case ChoiceRefusal::TwoSymbols:
        return site + " asks for " + DescribeRequired(rules.required[choice.line]) + " and " +
               DescribeRequired(rules.required[choice.otherLine]) + "; a Mirrowin password has one symbol";
    case ChoiceRefusal::NoPassword:
        return site + " asks for " + DescribeRules(rules) + "; no setting gives these texts such a password";
    }
    return "";
}
