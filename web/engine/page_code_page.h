#pragma once

#include "derive/case_table.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One code page as the web page carries it (mirrowin-page-tables writes it):
// every Unicode character the code page holds exactly, with its bytes, the
// code page's case table, and the characters it holds only decomposed (see
// CodePageCodec::DecomposedCharacter), which are refused.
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
//     character minus the previous one, its upper-case form minus it (signed);
//   the count of characters held only decomposed, then per character in
//     order: its code point minus the previous one, the count of the
//     characters that stand for it, and their code points.
class PageCodePage {
public:
    // Reads a table; false, leaving this one empty, when the bytes are none.
    bool Read(const unsigned char* bytes, std::size_t length);

    // The bytes of `character` in the code page when it holds it exactly.
    std::optional<std::string> Encode(char32_t character) const;
    // The characters that stand for `character` when the code page holds it
    // only decomposed.
    std::optional<std::u32string> Decomposed(char32_t character) const;

    const CaseTable& Cases() const { return m_cases; }
    std::size_t CharacterCount() const { return m_characters.size(); }

private:
    // (code point, code), ordered by code point.
    std::vector<std::pair<char32_t, std::uint32_t>> m_characters;
    CaseTable m_cases;
    // Ordered by code point.
    std::vector<std::pair<char32_t, std::u32string>> m_decomposed;
};

// Why a text cannot be converted, in the order mirrowin-cli checks: text
// that is no text at all (a lone UTF-16 surrogate) first, then the first
// character that is a zero or that the code page does not hold, or holds
// only decomposed.
enum class PageTextError { None, NotText, ZeroCharacter, NotInCodePage, HeldOnlyDecomposed };

// The error's name for the page's script: "invalid", "zero", "not-held",
// "decomposed"; "" for None.
std::string_view PageTextErrorName(PageTextError error);

// Text as a browser holds it (UTF-16) in the bytes of the code page, by
// mirrowin-cli's rule (codepages/text_conversion.h). `bytes` is left empty
// on an error; `refused`, when given, is then the character refused (for
// NotInCodePage and HeldOnlyDecomposed).
PageTextError ConvertUtf16(const char16_t* text, std::size_t length, const PageCodePage& codePage, std::string& bytes,
                           char32_t* refused = nullptr);
