#include "settings/profile_value.h"

#include <cstdint>

namespace {

bool IsEnclosedInQuotes(std::string_view value)
{
    return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
}

int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return 99;
}

unsigned BaseOfPrefix(std::string_view text)
{
    if (text.size() < 2 || text[0] != '0')
        return 10;
    switch (text[1]) {
    case 'x': return 16;
    case 'o': return 8;
    case 'b': return 2;
    default: return 10;
    }
}

} // namespace

int ProfileValueToInt(std::string_view value, int defaultValue)
{
    if (IsEnclosedInQuotes(value))
        value = value.substr(1, value.size() - 2);
    if (value.empty())
        return defaultValue;

    while (!value.empty() && static_cast<unsigned char>(value.front()) <= ' ')
        value.remove_prefix(1);
    bool negative = false;
    if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
        negative = value.front() == '-';
        value.remove_prefix(1);
    }
    const unsigned base = BaseOfPrefix(value);
    if (base != 10)
        value.remove_prefix(2);

    // Unsigned arithmetic wraps modulo 2^32, as the system's conversion does.
    std::uint32_t number = 0;
    for (const char c : value) {
        const int digit = DigitValue(c);
        if (digit >= static_cast<int>(base))
            break;
        number = number * base + static_cast<std::uint32_t>(digit);
    }
    if (negative)
        number = 0u - number;
    return static_cast<int>(number);
}
