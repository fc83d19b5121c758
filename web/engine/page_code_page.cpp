#include "web/engine/page_code_page.h"

#include "web/engine/varint_reader.h"

#include <algorithm>

namespace {

constexpr std::uint64_t kMaxCode = 0xFFFFFF; // three bytes
constexpr std::int64_t kMaxCodePoint = 0x10FFFF;

bool ReadCharacters(VarintReader& in, std::vector<std::pair<char32_t, std::uint32_t>>& characters)
{
    std::uint64_t count = 0;
    if (!in.Unsigned(count) || count > kMaxCode)
        return false;
    std::uint64_t code = 0;
    std::int64_t point = 0;
    while (characters.size() < count) {
        std::uint64_t step = 0;
        std::int64_t pointStep = 0;
        std::uint64_t more = 0;
        if (!in.Unsigned(step) || !in.Signed(pointStep) || ((step & 1) != 0 && !in.Unsigned(more)))
            return false;
        code += step >> 1;
        point += pointStep;
        for (std::uint64_t i = 0; i <= more; ++i, ++code, ++point) {
            if (code == 0 || code > kMaxCode || point <= 0 || point > kMaxCodePoint || characters.size() == count)
                return false;
            characters.emplace_back(static_cast<char32_t>(point), static_cast<std::uint32_t>(code));
        }
        --code;
        --point;
    }
    std::sort(characters.begin(), characters.end());
    return std::adjacent_find(characters.begin(), characters.end(), [](const auto& a, const auto& b) {
               return a.first == b.first;
           }) == characters.end();
}

bool ReadCases(VarintReader& in, CaseTable& cases)
{
    std::uint64_t count = 0;
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    if (!in.Unsigned(count))
        return false;
    std::vector<std::pair<unsigned char, unsigned char>> lowers;
    for (; count > 0; --count) {
        if (!in.Unsigned(a) || !in.Unsigned(b) || a > 0xFF || b > 0xFF)
            return false;
        lowers.emplace_back(static_cast<unsigned char>(a), static_cast<unsigned char>(b));
    }
    // Lead bytes first: single bytes and pairs are judged against them.
    if (!in.Unsigned(count))
        return false;
    for (; count > 0; --count) {
        if (!in.Unsigned(a) || !in.Unsigned(b) || a > b || b > 0xFF)
            return false;
        for (std::uint64_t byte = a; byte <= b; ++byte)
            cases.SetLeadByte(static_cast<unsigned char>(byte));
    }
    for (const auto& [lower, upper] : lowers)
        cases.SetSingleByte(lower, true, upper);
    if (!in.Unsigned(count))
        return false;
    std::int64_t character = 0;
    for (; count > 0; --count) {
        std::int64_t upper = 0;
        if (!in.Unsigned(a) || !in.Signed(upper))
            return false;
        character += static_cast<std::int64_t>(a);
        upper += character;
        if (character > 0xFFFF || upper < 0 || upper > 0xFFFF ||
            !cases.SetDoubleByteUpper(static_cast<std::uint16_t>(character), static_cast<std::uint16_t>(upper)))
            return false;
    }
    return true;
}

// No letter of a code page is more than a letter and a few marks.
constexpr std::uint64_t kMaxDecomposedLength = 8;

bool ReadDecomposed(VarintReader& in, std::vector<std::pair<char32_t, std::u32string>>& decomposed)
{
    std::uint64_t count = 0;
    if (!in.Unsigned(count) || count > kMaxCodePoint)
        return false;
    std::uint64_t point = 0;
    for (; count > 0; --count) {
        std::uint64_t step = 0;
        std::uint64_t formLength = 0;
        if (!in.Unsigned(step) || step == 0 || !in.Unsigned(formLength) || formLength < 2 ||
            formLength > kMaxDecomposedLength)
            return false;
        point += step;
        if (point > kMaxCodePoint)
            return false;
        std::u32string form;
        for (; formLength > 0; --formLength) {
            std::uint64_t part = 0;
            if (!in.Unsigned(part) || part == 0 || part > kMaxCodePoint)
                return false;
            form += static_cast<char32_t>(part);
        }
        decomposed.emplace_back(static_cast<char32_t>(point), std::move(form));
    }
    return true;
}

} // namespace

bool PageCodePage::Read(const unsigned char* bytes, std::size_t length)
{
    std::vector<std::pair<char32_t, std::uint32_t>> characters;
    CaseTable cases;
    std::vector<std::pair<char32_t, std::u32string>> decomposed;
    VarintReader in(bytes, length);
    if (!ReadCharacters(in, characters) || !ReadCases(in, cases) || !ReadDecomposed(in, decomposed) || !in.AtEnd()) {
        *this = PageCodePage();
        return false;
    }
    m_characters = std::move(characters);
    m_cases = std::move(cases);
    m_decomposed = std::move(decomposed);
    return true;
}

std::optional<std::u32string> PageCodePage::Decomposed(char32_t character) const
{
    const auto found = std::lower_bound(m_decomposed.begin(), m_decomposed.end(), character,
                                        [](const auto& entry, char32_t key) { return entry.first < key; });
    if (found == m_decomposed.end() || found->first != character)
        return std::nullopt;
    return found->second;
}

std::optional<std::string> PageCodePage::Encode(char32_t character) const
{
    const auto found = std::lower_bound(m_characters.begin(), m_characters.end(), std::make_pair(character, 0u));
    if (found == m_characters.end() || found->first != character)
        return std::nullopt;
    std::string bytes;
    for (int shift = 16; shift >= 0; shift -= 8)
        if (const auto byte = static_cast<char>((found->second >> shift) & 0xFF); byte != 0 || !bytes.empty())
            bytes += byte;
    return bytes;
}

PageTextError ConvertUtf16(const char16_t* text, std::size_t length, const PageCodePage& codePage, std::string& bytes,
                           char32_t* refused)
{
    bytes.clear();
    std::vector<char32_t> characters;
    for (std::size_t i = 0; i < length; ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            characters.push_back(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[++i] - 0xDC00));
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            return PageTextError::NotText;
        } else {
            characters.push_back(unit);
        }
    }
    for (char32_t character : characters) {
        if (character == 0) {
            bytes.clear();
            return PageTextError::ZeroCharacter;
        }
        const std::optional<std::string> encoded = codePage.Encode(character);
        if (!encoded) {
            bytes.clear();
            if (refused)
                *refused = character;
            return codePage.Decomposed(character) ? PageTextError::HeldOnlyDecomposed : PageTextError::NotInCodePage;
        }
        bytes += *encoded;
    }
    return PageTextError::None;
}
