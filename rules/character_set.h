#pragma once

#include <bitset>
#include <string>
#include <string_view>

// A set of characters as a site's rules name them: each ASCII character in or
// out, and whether the characters beyond ASCII are in (all or none of them:
// only the `unicode` class holds them, and a Mirrowin password has none).
class CharacterSet {
public:
    CharacterSet() = default;

    // The ASCII characters of `characters`; its other bytes are left out.
    static CharacterSet Of(std::string_view characters);
    // `first` to `last`, both ASCII.
    static CharacterSet Range(char first, char last);
    // Every character, ASCII and beyond.
    static CharacterSet Everything();

    // `c` as a byte: one from 0x80 up is in only a set that holds the
    // characters beyond ASCII.
    bool Contains(char c) const
    {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x80 ? m_ascii.test(byte) : m_beyondAscii;
    }
    // Puts `c` in: a byte from 0x80 up puts in every character beyond ASCII.
    void Add(char c);
    bool Empty() const { return m_ascii.none() && !m_beyondAscii; }
    bool Intersects(const CharacterSet& other) const;
    bool IsSubsetOf(const CharacterSet& other) const;
    // The ASCII characters in code order.
    std::string AsciiCharacters() const;

    // Every character this set does not hold.
    CharacterSet operator~() const;
    CharacterSet& operator|=(const CharacterSet& other)
    {
        m_ascii |= other.m_ascii;
        m_beyondAscii = m_beyondAscii || other.m_beyondAscii;
        return *this;
    }
    friend CharacterSet operator|(CharacterSet a, const CharacterSet& b) { return a |= b; }
    CharacterSet& operator&=(const CharacterSet& other)
    {
        m_ascii &= other.m_ascii;
        m_beyondAscii = m_beyondAscii && other.m_beyondAscii;
        return *this;
    }
    friend CharacterSet operator&(CharacterSet a, const CharacterSet& b) { return a &= b; }
    friend bool operator==(const CharacterSet&, const CharacterSet&) = default;

private:
    std::bitset<128> m_ascii;
    bool m_beyondAscii = false;
};
