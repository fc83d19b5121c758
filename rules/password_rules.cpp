#include "rules/password_rules.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {

// The proposal's `special`: its symbols and the blank.
constexpr std::string_view kSpecialCharacters = "-~!@#$%^&*_+=`|(){}[:;\"'<>,.? ]";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsPrintableAscii(char c)
{
    return c >= 0x20 && c <= 0x7E;
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameWord(std::string_view word, std::string_view lowerCaseName)
{
    return word.size() == lowerCaseName.size() &&
           std::equal(word.begin(), word.end(), lowerCaseName.begin(), [](char a, char b) { return Lower(a) == b; });
}

std::optional<CharacterClass> NamedClass(std::string_view name)
{
    if (SameWord(name, "upper"))
        return CharacterClass{CharacterClassKind::Upper, CharacterSet::Range('A', 'Z')};
    if (SameWord(name, "lower"))
        return CharacterClass{CharacterClassKind::Lower, CharacterSet::Range('a', 'z')};
    if (SameWord(name, "digit"))
        return CharacterClass{CharacterClassKind::Digit, CharacterSet::Range('0', '9')};
    if (SameWord(name, "special"))
        return CharacterClass{CharacterClassKind::Special, CharacterSet::Of(kSpecialCharacters)};
    if (SameWord(name, "ascii-printable"))
        return CharacterClass{CharacterClassKind::AsciiPrintable, CharacterSet::Range(' ', '~')};
    if (SameWord(name, "unicode"))
        return CharacterClass{CharacterClassKind::Unicode, CharacterSet::Everything()};
    return std::nullopt;
}

// One pass over a text, rule by rule, into `rules`.
class RulesReader {
public:
    RulesReader(std::string_view text, PasswordRules& rules) : m_text(text), m_rules(rules) {}

    void Read()
    {
        while (m_at < m_text.size())
            ReadRule();
    }

private:
    void ReadRule()
    {
        SkipBlanks();
        const std::string_view name = Word();
        SkipBlanks();
        if (name.empty() || !Take(':'))
            return SkipRule();
        if (SameWord(name, "required") || SameWord(name, "allowed")) {
            std::optional<std::vector<CharacterClass>> classes = Classes();
            if (!classes || classes->empty())
                return;
            if (SameWord(name, "required"))
                m_rules.required.push_back(std::move(*classes));
            else
                m_rules.allowed.insert(m_rules.allowed.end(), classes->begin(), classes->end());
            return;
        }
        const std::optional<std::int32_t> number = Number();
        if (!number)
            return;
        if (SameWord(name, "minlength"))
            m_rules.minLength = std::max(*number, m_rules.minLength.value_or(0));
        else if (SameWord(name, "maxlength") && *number > 0)
            m_rules.maxLength = std::min(*number, m_rules.maxLength.value_or(INT32_MAX));
        else if (SameWord(name, "max-consecutive") && *number > 0)
            m_rules.maxConsecutive = std::min(*number, m_rules.maxConsecutive.value_or(INT32_MAX));
    }

    // The classes of a `required` or `allowed` value up to the end of its
    // rule; nothing when the rule is broken as a whole.
    std::optional<std::vector<CharacterClass>> Classes()
    {
        std::vector<CharacterClass> classes;
        for (;;) {
            SkipBlanks();
            bool broken = false;
            std::optional<CharacterClass> item = Class(broken);
            if (broken) {
                SkipRule();
                return std::nullopt;
            }
            SkipBlanks();
            if (m_at < m_text.size() && m_text[m_at] != ',' && m_text[m_at] != ';') {
                item.reset();
                while (m_at < m_text.size() && m_text[m_at] != ',' && m_text[m_at] != ';')
                    ++m_at;
            }
            if (item)
                classes.push_back(std::move(*item));
            if (!Take(','))
                break;
        }
        Take(';');
        return classes;
    }

    // A class name or a custom class; nothing when it is unknown or not
    // one. `broken`: a custom class without its closing bracket.
    std::optional<CharacterClass> Class(bool& broken)
    {
        if (!Take('['))
            return NamedClass(Word());
        const std::size_t start = m_at;
        std::string characters;
        bool wellFormed = true;
        for (;;) {
            if (m_at >= m_text.size()) {
                m_at = start;
                broken = true;
                return std::nullopt;
            }
            const char c = m_text[m_at++];
            if (c == ']') {
                if (!Take(']'))
                    break;
                characters += ']';
                break;
            }
            if (c == '-' && m_at - 1 != start)
                wellFormed = false;
            if (IsPrintableAscii(c))
                characters += c;
        }
        if (!wellFormed || characters.empty())
            return std::nullopt;
        return CharacterClass{CharacterClassKind::Custom, CharacterSet::Of(characters)};
    }

    // A whole number as the rest of its rule, saturated at the largest
    // 32-bit one; nothing (the rule skipped) when the rule holds anything else.
    std::optional<std::int32_t> Number()
    {
        SkipBlanks();
        const std::size_t start = m_at;
        std::int64_t value = 0;
        for (; m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9'; ++m_at)
            value = std::min<std::int64_t>(value * 10 + (m_text[m_at] - '0'), INT32_MAX);
        SkipBlanks();
        if (m_at == start || (m_at < m_text.size() && m_text[m_at] != ';')) {
            SkipRule();
            return std::nullopt;
        }
        Take(';');
        return static_cast<std::int32_t>(value);
    }

    // Letters and hyphens: a rule's or a class's name.
    std::string_view Word()
    {
        const std::size_t start = m_at;
        while (m_at < m_text.size() && (IsAsciiLetter(m_text[m_at]) || m_text[m_at] == '-'))
            ++m_at;
        return m_text.substr(start, m_at - start);
    }

    void SkipBlanks()
    {
        while (m_at < m_text.size() && IsBlank(m_text[m_at]))
            ++m_at;
    }

    // To the start of the next rule.
    void SkipRule()
    {
        const std::size_t end = m_text.find(';', m_at);
        m_at = end == std::string_view::npos ? m_text.size() : end + 1;
    }

    bool Take(char c)
    {
        if (m_at >= m_text.size() || m_text[m_at] != c)
            return false;
        ++m_at;
        return true;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    PasswordRules& m_rules;
};

CharacterSet ClassesCharacters(const std::vector<CharacterClass>& classes)
{
    CharacterSet characters;
    for (const CharacterClass& c : classes)
        characters |= c.characters;
    return characters;
}

} // namespace

CharacterSet PasswordRules::AllowedCharacters() const
{
    if (allowed.empty() && required.empty())
        return CharacterSet::Range(' ', '~');
    CharacterSet characters = ClassesCharacters(allowed);
    for (const std::vector<CharacterClass>& line : required)
        characters |= ClassesCharacters(line);
    return characters;
}

CharacterSet PasswordRules::RequiredCharacters(std::size_t line) const
{
    return ClassesCharacters(required[line]);
}

PasswordRules ReadPasswordRules(std::string_view text)
{
    return ReadPasswordRules(std::span<const std::string_view>(&text, 1));
}

PasswordRules ReadPasswordRules(std::span<const std::string_view> texts)
{
    PasswordRules rules;
    for (const std::string_view text : texts)
        RulesReader(text, rules).Read();
    return rules;
}

namespace {

enum class Broken { TooShort, TooLong, NotAllowed, UnmetRequired, TooManyInARow };

// Calls `onBroken(what, detail)` for each rule the password breaks (detail:
// the character not allowed, the required line), until it returns false.
template <class OnBroken>
void VisitBrokenRules(std::string_view password, const PasswordRules& rules, OnBroken onBroken)
{
    const auto length = static_cast<std::int64_t>(password.size());
    if (rules.minLength && length < *rules.minLength && !onBroken(Broken::TooShort, 0))
        return;
    if (rules.maxLength && length > *rules.maxLength && !onBroken(Broken::TooLong, 0))
        return;
    const CharacterSet allowed = rules.AllowedCharacters();
    for (const char c : password)
        if (!allowed.Contains(c) && !onBroken(Broken::NotAllowed, static_cast<unsigned char>(c)))
            return;
    for (std::size_t line = 0; line < rules.required.size(); ++line) {
        const CharacterSet required = rules.RequiredCharacters(line);
        if (std::none_of(password.begin(), password.end(), [&](char c) { return required.Contains(c); }) &&
            !onBroken(Broken::UnmetRequired, line))
            return;
    }
    if (rules.maxConsecutive) {
        std::int64_t run = 0;
        for (std::size_t i = 0; i < password.size(); ++i) {
            run = i > 0 && password[i] == password[i - 1] ? run + 1 : 1;
            if (run > *rules.maxConsecutive) {
                onBroken(Broken::TooManyInARow, 0);
                return;
            }
        }
    }
}

} // namespace

RulesCheck CheckRules(std::string_view password, const PasswordRules& rules)
{
    RulesCheck check;
    VisitBrokenRules(password, rules, [&check](Broken what, std::size_t detail) {
        switch (what) {
        case Broken::TooShort:
            check.tooShort = true;
            break;
        case Broken::TooLong:
            check.tooLong = true;
            break;
        case Broken::NotAllowed:
            check.notAllowed.Add(static_cast<char>(detail));
            break;
        case Broken::UnmetRequired:
            check.unmetRequired.push_back(detail);
            break;
        case Broken::TooManyInARow:
            check.tooManyInARow = true;
            break;
        }
        return true;
    });
    return check;
}

bool MeetsRules(std::string_view password, const PasswordRules& rules)
{
    bool met = true;
    VisitBrokenRules(password, rules, [&met](Broken, std::size_t) { return met = false; });
    return met;
}
