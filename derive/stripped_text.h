#pragma once

#include <string>
#include <string_view>

// What the password leaves out of every text it is made from: blanks, full
// stops and commas (so "example.com" and "examplecom" give one password).
// The block text strips them (block_text.h); whatever tells apart texts that
// give one password (the site's look-alike twins) uses the same rule.

constexpr bool IsStrippedByte(unsigned char byte)
{
    return byte == ' ' || byte == '.' || byte == ',';
}

// `text` without the bytes the password leaves out.
inline std::string StrippedText(std::string_view text)
{
    std::string kept;
    for (const char c : text)
        if (!IsStrippedByte(static_cast<unsigned char>(c)))
            kept += c;
    return kept;
}
