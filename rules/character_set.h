#pragma once

#include <cstdint>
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
        return byte < 0x80 ? (m_ascii[byte / 64] >> (byte % 64) & 1) != 0 : m_beyondAscii;
    }
    // Puts `c` in: a byte from 0x80 up puts in every character beyond ASCII.
    void Add(char c);
    bool Empty() const { return (m_ascii[0] | m_ascii[1]) == 0 && !m_beyondAscii; }
    bool Intersects(const CharacterSet& other) const { return !(*this & other).Empty(); }
    bool IsSubsetOf(const CharacterSet& other) const { return (*this & ~other).Empty(); }
    // The ASCII characters in code order.
    std::string AsciiCharacters() const;

    // Every character this set does not hold.
    CharacterSet operator~() const
    {
        CharacterSet complement;
        complement.m_ascii[0] = ~m_ascii[0];
        complement.m_ascii[1] = ~m_ascii[1];
        complement.m_beyondAscii = !m_beyondAscii;
        return complement;
    }
    CharacterSet& operator|=(const CharacterSet& other)
    {
        m_ascii[0] |= other.m_ascii[0];
        m_ascii[1] |= other.m_ascii[1];
        m_beyondAscii = m_beyondAscii || other.m_beyondAscii;
        return *this;
    }
    friend CharacterSet operator|(CharacterSet a, const CharacterSet& b) { return a |= b; }
    CharacterSet& operator&=(const CharacterSet& other)
    {
        m_ascii[0] &= other.m_ascii[0];
        m_ascii[1] &= other.m_ascii[1];
        m_beyondAscii = m_beyondAscii && other.m_beyondAscii;
        return *this;
    }
    friend CharacterSet operator&(CharacterSet a, const CharacterSet& b) { return a &= b; }
    friend bool operator==(const CharacterSet&, const CharacterSet&) = default;

private:
    // ASCII 0 to 63, then 64 to 127, a bit each.
    std::uint64_t m_ascii[2] = {};
    bool m_beyondAscii = false;
};
