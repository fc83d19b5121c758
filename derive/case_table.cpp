#include "derive/case_table.h"

#include <algorithm>

CaseTable::CaseTable()
{
    for (int b = 0; b < 256; ++b)
        m_upper[b] = static_cast<unsigned char>(b);
    for (int b = 'a'; b <= 'z'; ++b)
        SetSingleByte(static_cast<unsigned char>(b), true, static_cast<unsigned char>(b - 'a' + 'A'));
}

void CaseTable::SetSingleByte(unsigned char byte, bool isLowerCase, unsigned char upper)
{
    if (isLowerCase) {
        m_flags[byte] |= kLowerCase;
        m_upper[byte] = upper;
    } else {
        m_flags[byte] &= ~kLowerCase;
        m_upper[byte] = byte;
    }
    UpdatePlainAscii(byte);
}

void CaseTable::SetLeadBytes(std::span<const LeadByteRange> ranges)
{
    for (const LeadByteRange& range : ranges)
        for (int b = range.first; b <= range.last; ++b)
            SetLeadByte(static_cast<unsigned char>(b));
}

void CaseTable::SetLeadByte(unsigned char byte)
{
    m_flags[byte] |= kLeadByte;
    m_hasLeadBytes = true;
    UpdatePlainAscii(byte);
}

void CaseTable::UpdatePlainAscii(unsigned char byte)
{
    if (byte >= 0x80)
        return;
    m_hasPlainAscii = true;
    for (int b = 0; b < 0x80; ++b) {
        const bool letter = b >= 'a' && b <= 'z';
        if (m_upper[b] != (letter ? b - 'a' + 'A' : b) || IsLeadByte(static_cast<unsigned char>(b)))
            m_hasPlainAscii = false;
    }
}

bool CaseTable::SetDoubleByteUpper(std::uint16_t character, std::uint16_t upper)
{
    if (!IsLeadByte(static_cast<unsigned char>(character >> 8)) ||
        !IsLeadByte(static_cast<unsigned char>(upper >> 8)) || (upper & 0xFF) == 0)
        return false;
    auto at = std::lower_bound(m_pairs.begin(), m_pairs.end(), character,
                               [](const auto& entry, std::uint16_t key) { return entry.first < key; });
    if (at != m_pairs.end() && at->first == character)
        at->second = upper;
    else
        m_pairs.insert(at, {character, upper});
    return true;
}

std::uint16_t CaseTable::UpperOfPair(std::uint16_t character) const
{
    auto at = std::lower_bound(m_pairs.begin(), m_pairs.end(), character,
                               [](const auto& entry, std::uint16_t key) { return entry.first < key; });
    return at != m_pairs.end() && at->first == character ? at->second : character;
}

std::size_t CaseTable::UpperCase(unsigned char* text, std::size_t length) const
{
    std::size_t i = 0;
    while (i < length) {
        const unsigned char byte = text[i];
        if (!IsLeadByte(byte)) {
            text[i] = m_upper[byte];
            ++i;
        } else if (i + 1 < length) {
            const auto character = static_cast<std::uint16_t>(byte << 8 | text[i + 1]);
            const std::uint16_t upper = UpperOfPair(character);
            text[i] = static_cast<unsigned char>(upper >> 8);
            text[i + 1] = static_cast<unsigned char>(upper & 0xFF);
            i += 2;
        } else {
            return i; // a lead byte at the very end has no character to form
        }
    }
    return length;
}
