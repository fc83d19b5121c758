#pragma once

#include "derive/case_table.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One code page as the web page carries it (mirrowin-page-tables writes it):
// every Unicode character the code page holds exactly, with its bytes, and
// the code page's case table.
//
// The format, every number an unsigned LEB128 varint, a signed one zigzag:
//   the count of characters, then groups of them, ordered by their bytes read
//   as one big-endian number ("code"): the code minus the previous code,
//   times two, plus one when more characters follow with code and code point
//   each one higher than the one before; the code point minus the previous
//   one (signed); when the low bit was set, how many such characters follow;
//   the count of lower-case single bytes, then per byte: the byte, its upper byte;
//   the count of lead-byte ranges, then per range: first, last;
//   the count of two-byte upper-case pairs, then per pair in order: the
//     character minus the previous one, its upper-case form minus it (signed).
class PageCodePage {
public:
    // Reads a table; false, leaving this one empty, when the bytes are none.
    bool Read(const unsigned char* bytes, std::size_t length);

    // The bytes of `character` in the code page when it holds it exactly.
    std::optional<std::string> Encode(char32_t character) const;

    const CaseTable& Cases() const { return m_cases; }
    std::size_t CharacterCount() const { return m_characters.size(); }

private:
    // (code point, code), ordered by code point.
    std::vector<std::pair<char32_t, std::uint32_t>> m_characters;
    CaseTable m_cases;
};

// Why a text cannot be converted, in the order mirrowin-cli checks: text
// that is no text at all (a lone UTF-16 surrogate) first, then the first
// character that is a zero or that the code page does not hold.
enum class PageTextError { None, NotText, ZeroCharacter, NotInCodePage };

// Text as a browser holds it (UTF-16) in the bytes of the code page, by
// mirrowin-cli's rule (codepages/text_conversion.h). `bytes` is left empty
// on an error.
PageTextError ConvertUtf16(const char16_t* text, std::size_t length, const PageCodePage& codePage, std::string& bytes);
