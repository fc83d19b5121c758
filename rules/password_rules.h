#pragma once

#include "rules/character_set.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The classes a rules text names. `special` is the proposal's list of
// symbols and the blank (no '/' and no '\'); `ascii-printable` is 0x20 to
// 0x7E; `unicode` is every character; a custom class lists its characters
// between brackets.
enum class CharacterClassKind { Upper, Lower, Digit, Special, AsciiPrintable, Unicode, Custom };

struct CharacterClass {
    CharacterClassKind kind;
    CharacterSet characters;
};

// What a site asks of a password, in the syntax of the HTML `passwordrules`
// attribute proposal ("minlength: 8; required: upper; required: digit,
// [!#$]; allowed: lower"). Read by ReadPasswordRules; an empty text asks for
// nothing.
struct PasswordRules {
    // Each `required:` line: the password holds a character of at least one
    // of its classes, for every line.
    std::vector<std::vector<CharacterClass>> required;
    // The classes of every `allowed:` line, in their order.
    std::vector<CharacterClass> allowed;
    // The strictest of each: the largest minimum, the smallest maximum.
    std::optional<std::int32_t> minLength;
    std::optional<std::int32_t> maxLength;
    // How many identical characters may stand in a row.
    std::optional<std::int32_t> maxConsecutive;

    // The characters a password may hold: those of the allowed and the
    // required classes together, or every printable ASCII character when
    // the text allows and requires none.
    CharacterSet AllowedCharacters() const;
    // The characters of any class of required line `line`.
    CharacterSet RequiredCharacters(std::size_t line) const;
};

// Reads a rules text as browsers do: rules separated by ';', each a name, a
// colon and a value; names and class names in any case. What is unknown or
// broken is skipped and the rest kept: a rule of an unknown name, a number
// that is none or is 0 for a maximum, a class of an unknown name, a custom
// class with a '-' anywhere but first, without its closing ']' (which breaks
// its whole rule) or without a printable ASCII character, and anything
// between an item and the ',' or ';' after it. In a custom class a ']' that
// another follows is one of its characters, and characters that are not
// printable ASCII are left out.
PasswordRules ReadPasswordRules(std::string_view text);

// The rules of several texts together, each read on its own, so that one
// text's broken end cannot swallow the next: a field's `passwordrules` and
// its `minlength` written as "minlength: 8".
PasswordRules ReadPasswordRules(std::span<const std::string_view> texts);

// Which of the rules a password (ASCII characters) breaks.
struct RulesCheck {
    bool tooShort = false;
    bool tooLong = false;
    // The characters it holds that the rules do not allow.
    CharacterSet notAllowed;
    // The required lines none of whose classes it has a character of.
    std::vector<std::size_t> unmetRequired;
    bool tooManyInARow = false;

    bool Met() const
    {
        return !tooShort && !tooLong && notAllowed.Empty() && unmetRequired.empty() && !tooManyInARow;
    }
};

RulesCheck CheckRules(std::string_view password, const PasswordRules& rules);

// Whether a password breaks none of the rules: CheckRules(...).Met(), at the
// first broken rule.
bool MeetsRules(std::string_view password, const PasswordRules& rules);
