#pragma once

#include "derive/lead_bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

// The upper-casing rules of one code page: for every single byte whether it is
// a lower-case letter and its upper-case byte, which bytes are lead bytes, and
// for a double-byte code page the upper-case form of each two-byte character
// that has one. A table is filled once by a builder and only read afterwards;
// reading it from several threads at once is safe.
//
// A two-byte character is written as lead * 256 + trail.
class CaseTable {
public:
    // Knows nothing about the code page: only 'a'..'z' are lower-case
    // letters, upper-cased to 'A'..'Z'; no lead bytes.
    CaseTable();

    // Sets one single byte: whether it is a lower-case letter and, if it is,
    // its upper-case byte (ignored otherwise).
    void SetSingleByte(unsigned char byte, bool isLowerCase, unsigned char upper);
    void SetLeadBytes(std::span<const LeadByteRange> ranges);
    void SetLeadByte(unsigned char byte);
    // Records the upper-case form of a two-byte character. Refused (false)
    // unless both characters start with a lead byte and the upper-case form
    // has a non-zero trail byte.
    bool SetDoubleByteUpper(std::uint16_t character, std::uint16_t upper);

    bool IsLowerCase(unsigned char byte) const { return (m_flags[byte] & kLowerCase) != 0; }
    bool IsLeadByte(unsigned char byte) const { return (m_flags[byte] & kLeadByte) != 0; }
    bool HasLeadBytes() const { return m_hasLeadBytes; }
    // True when the bytes below 0x80 upper-case as plain ASCII: no lead
    // bytes among them, 'a'..'z' become 'A'..'Z' and the others stay.
    bool HasPlainAscii() const { return m_hasPlainAscii; }
    // The byte as a single byte upper-cases to: its upper-case form when it is
    // a lower-case letter, else itself.
    unsigned char UpperOfByte(unsigned char byte) const { return m_upper[byte]; }
    // The upper-case form of a two-byte character, or the character itself.
    std::uint16_t UpperOfPair(std::uint16_t character) const;
    // Every two-byte character that changes, ordered, with its upper-case form.
    const std::vector<std::pair<std::uint16_t, std::uint16_t>>& DoubleByteUppers() const { return m_pairs; }

    // Upper-cases `text` in place. A lead byte and the byte after it form one
    // character and change only as a whole; a lead byte at the very end stays
    // as it is. The length never changes. Returns the length of the whole
    // characters: `length`, or one less after a lead byte at the very end.
    std::size_t UpperCase(unsigned char* text, std::size_t length) const;

    bool operator==(const CaseTable&) const = default;

private:
    // Keeps m_hasPlainAscii true to the table after a change of `byte`.
    void UpdatePlainAscii(unsigned char byte);

    static constexpr unsigned char kLowerCase = 1;
    static constexpr unsigned char kLeadByte = 2;

    std::array<unsigned char, 256> m_upper{};
    std::array<unsigned char, 256> m_flags{};
    bool m_hasLeadBytes = false;
    bool m_hasPlainAscii = true;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> m_pairs;
};
