#include "rules/character_set.h"

CharacterSet CharacterSet::Of(std::string_view characters)
{
    CharacterSet set;
    for (const char c : characters)
        if (static_cast<unsigned char>(c) < 0x80)
            set.Add(c);
    return set;
}

CharacterSet CharacterSet::Range(char first, char last)
{
    CharacterSet set;
    for (int c = static_cast<unsigned char>(first); c <= static_cast<unsigned char>(last) && c < 0x80; ++c)
        set.Add(static_cast<char>(c));
    return set;
}

CharacterSet CharacterSet::Everything()
{
    return ~CharacterSet();
}

void CharacterSet::Add(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80)
        m_ascii[byte / 64] |= std::uint64_t{1} << (byte % 64);
    else
        m_beyondAscii = true;
}

std::string CharacterSet::AsciiCharacters() const
{
    std::string characters;
    for (int c = 0; c < 0x80; ++c)
        if (Contains(static_cast<char>(c)))
            characters += static_cast<char>(c);
    return characters;
}
