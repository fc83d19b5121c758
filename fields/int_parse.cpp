#include "fields/int_parse.h"

#include <cstdint>

namespace {

constexpr std::size_t kMaxFieldLength = 31;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<int> ParseDialogInt(std::string_view text)
{
    if (text.size() > kMaxFieldLength)
        return std::nullopt;

    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;

    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // 31 characters hold at most 31 digits: the magnitude is checked against
    // the range after each digit, so it never overflows its 64 bits.
    const std::int64_t limit = negative ? std::int64_t{INT32_MAX} + 1 : INT32_MAX;
    std::int64_t magnitude = 0;
    const std::size_t firstDigit = i;
    while (i < text.size() && IsDigit(text[i])) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > limit)
            return std::nullopt;
        ++i;
    }
    if (i == firstDigit)
        return std::nullopt;

    while (i < text.size() && IsBlank(text[i]))
        ++i;
    if (i != text.size())
        return std::nullopt;

    return static_cast<int>(negative ? -magnitude : magnitude);
}
