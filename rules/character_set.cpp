#include "rules/character_set.h"

CharacterSet CharacterSet::Of(std::string_view characters)
{
    CharacterSet set;
    for (const char c : characters)
        if (static_cast<unsigned char>(c) < 0x80)
            set.m_ascii.set(static_cast<unsigned char>(c));
    return set;
}

CharacterSet CharacterSet::Range(char first, char last)
{
    CharacterSet set;
    for (int c = static_cast<unsigned char>(first); c <= static_cast<unsigned char>(last) && c < 0x80; ++c)
        set.m_ascii.set(static_cast<std::size_t>(c));
    return set;
}

CharacterSet CharacterSet::Everything()
{
    CharacterSet set;
    set.m_ascii.set();
    set.m_beyondAscii = true;
    return set;
}

void CharacterSet::Add(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80)
        m_ascii.set(byte);
    else
        m_beyondAscii = true;
}

bool CharacterSet::Intersects(const CharacterSet& other) const
{
    return (m_ascii & other.m_ascii).any() || (m_beyondAscii && other.m_beyondAscii);
}

bool CharacterSet::IsSubsetOf(const CharacterSet& other) const
{
    return (m_ascii & ~other.m_ascii).none() && (!m_beyondAscii || other.m_beyondAscii);
}

std::string CharacterSet::AsciiCharacters() const
{
    std::string characters;
    for (std::size_t c = 0; c < m_ascii.size(); ++c)
        if (m_ascii.test(c))
            characters += static_cast<char>(c);
    return characters;
}

CharacterSet CharacterSet::operator~() const
{
    CharacterSet complement;
    complement.m_ascii = ~m_ascii;
    complement.m_beyondAscii = !m_beyondAscii;
    return complement;
}
